// Arbitrary bytes as the documents of a declaration folder (DEC, GC, VC and the index, cut at
// each byte 0x01), then everything that opening it does: the index synchronisation, reading
// the declaration, loading, changing and saving the assets and debts, and reading the bytes
// as an export file. Storage errors are expected; anything else, or a crash, is a finding.

#include "escrita_simples.h"

#include "model/ini.h"
#include "persistence/arquivos.h"
#include "persistence/bem_xml.h"
#include "persistence/divida_xml.h"
#include "persistence/repositorio_vesk_xml.h"

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace
{

const QString Id = QStringLiteral("12345678909");

QTemporaryDir& Pasta()
{
    static QTemporaryDir pasta;
    return pasta;
}

QString Dados()
{
    return Pasta().path() + QStringLiteral("/Dados/");
}

void Espalhar(const QByteArray& entrada)
{
    QDir(Dados()).removeRecursively();
    const QList<QByteArray> partes = entrada.split('\x01');
    const QString documentos[] = {Dados() + Id + "/DEC" + Id + ".xml", Dados() + Id + "/GC" + Id + ".xml",
                                  Dados() + Id + "/VC" + Id + ".xml", Dados() + "declaracoes.xml"};
    for (qsizetype i = 0; i < 4; ++i)
        EscreverSimples(documentos[i], i < partes.size() ? partes[i] : QByteArray());
}

template <class Acao> void Tolerar(Acao&& acao)
{
    try {
        acao();
    } catch (const EVeskBase&) {
    }
}

void Exercitar()
{
    auto central = std::make_shared<RepositorioVeskXML>();
    auto ids = central->RecuperarIdDeclaracoes();
    for (int i = 0; i < ids->Quantidade(); ++i)
        Tolerar([&] { central->RecuperarDeclaracao(std::make_shared<IdDeclaracao>(*ids->Obter(i))); });
    auto id = std::make_shared<IdDeclaracao>(Id);
    Tolerar([&] { central->RecuperarDeclaracao(id); });
    RepositorioBemXML bens(central);
    RepositorioDividaXML dividas(central);
    Tolerar([&] {
        bens.Recuperar(*id, OrdemCodigo);
        auto bem = std::make_unique<Bem>();
        bem->SetCodigo(QStringLiteral("11"));
        Bem* incluido = bens.Incluir(*id, std::move(bem));
        bens.Salvar(*id);
        bens.Excluir(*id, incluido);
    });
    Tolerar([&] {
        dividas.MudarOrdenacao(*id, OrdemCodigo);
        dividas.Atualizar(*id);
        dividas.Salvar(*id);
    });
    Tolerar([&] { central->SalvarDeclaracao(*id); });
    Tolerar([&] {
        central->ObterIdDeclaracaoExportada(Dados() + Id + "/DEC" + Id + ".xml");
        central->ImportarDeclaracao(IdDeclaracao(QStringLiteral("98765432100")));
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho)
{
    if (!Pasta().isValid())
        return 0;
    TIni::DefinirPastaInicial(Pasta().path());
    Espalhar(QByteArray(reinterpret_cast<const char*>(dados), static_cast<qsizetype>(tamanho)));
    Exercitar();
    return 0;
}
