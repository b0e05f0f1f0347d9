#pragma once
// What the fuzz targets over outside files share: a folder of their own holding the settings
// file, the data store and the folder the outside files are put in; errors the program expects
// from a bad file tolerated; message boxes answered with their default and kept off the output.

#include "escrita_simples.h"

#include "model/excecoes.h"
#include "model/id_declaracao.h"
#include "model/ini.h"
#include "model/msg_erro.h"
#include "persistence/arquivos.h"
#include "persistence/fabrica_vesk.h"
#include "persistence/i_fachada_vesk.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace ambiente_entrega
{

inline const QString Cpf = QStringLiteral("12345678909");

inline QTemporaryDir& Pasta()
{
    static QTemporaryDir pasta;
    return pasta;
}

inline QString Subpasta(const char* nome)
{
    return Pasta().path() + u'/' + QLatin1String(nome);
}

// Where the outside files of one run are put.
inline QString Entrada()
{
    return Subpasta("entrada");
}

class ExibidorMudo : public IExibidorDialogo
{
  public:
    TResultadoModal Exibir(const TPedidoDialogo& pedido) override { return TMsgErro::RespostaPadrao(pedido); }
};

template <class Acao> void Tolerar(Acao&& acao)
{
    try {
        acao();
    } catch (const EVeskBase&) {
    }
}

// The settings file of every run: data, reference tables (VESK_FUZZ_TABELAS, the build's
// TabelasBase), application folder (GRAVADAS, TRANSMITIDAS) and system folder (trasvo.ini).
// Written once: no road fuzzed here writes it.
inline bool EscreverConfiguracao()
{
    const QByteArray tabelas = qgetenv("VESK_FUZZ_TABELAS");
    QFile ini(Pasta().path() + QStringLiteral("/VESK2006.INI"));
    if (!ini.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    ini.write("[DirDados]\r\nDir=" + Subpasta("Dados").toUtf8() +
              "/\r\n[DirTabBases]\r\nDir=" + (tabelas.isEmpty() ? Subpasta("Tabelas").toUtf8() : tabelas) +
              "/\r\n[DirAplicacao]\r\nDir=" + Subpasta("aplicacao").toUtf8() +
              "/\r\n[DirSistema]\r\nDir=" + Subpasta("sistema").toUtf8() + "\r\n");
    return ini.flush();
}

// The settings of a run; every folder the previous run filled emptied, the store closed.
inline bool Preparar()
{
    static const bool configurada = Pasta().isValid() && EscreverConfiguracao();
    if (!configurada)
        return false;
    TMsgErro::InstalarExibidor(std::make_shared<ExibidorMudo>());
    FabricaVesk::LiberarFachada();
    for (const char* nome : {"Dados", "aplicacao", "sistema", "entrada"}) {
        QDir(Subpasta(nome)).removeRecursively();
        QDir().mkpath(Subpasta(nome));
    }
    TIni::DefinirPastaInicial(Pasta().path());
    return true;
}

// `bytes` as the file `nome` of the outside folder; answers its path.
inline QString Colocar(const QString& nome, const QByteArray& bytes)
{
    const QString caminho = QDir(Entrada()).filePath(nome);
    EscreverSimples(caminho, bytes);
    return caminho;
}

// The parts of an input cut at each byte 0x01 (at most `quantas`, the last keeping the rest);
// a part the input does not reach is absent.
inline QList<QByteArray> Partes(const std::uint8_t* dados, std::size_t tamanho, int quantas)
{
    QByteArray resto(reinterpret_cast<const char*>(dados), static_cast<qsizetype>(tamanho));
    QList<QByteArray> partes;
    while (partes.size() < quantas - 1) {
        const qsizetype corte = resto.indexOf('\x01');
        if (corte < 0)
            break;
        partes << resto.left(corte);
        resto = resto.mid(corte + 1);
    }
    partes << resto;
    return partes;
}

// What the store holds after an import, read back as the program shows it.
inline void LerArmazenadas()
{
    auto fachada = FabricaVesk::ObterFachada();
    auto ids = fachada->RecuperarIdDeclaracoes();
    for (int i = 0; ids && i < ids->Quantidade(); ++i)
        Tolerar([&] {
            auto id = fachada->RecuperarIdDeclaracao(ids->Obter(i)->GetCPF());
            if (!id)
                return;
            Declaracao* declaracao = fachada->RecuperarDeclaracao(id);
            if (!declaracao)
                return;
            fachada->RecuperarContribuinte(*id);
            fachada->RecuperarDependentes(*id, OrdemCodigo);
            fachada->RecuperarBens(*id, OrdemCodigo);
            fachada->RecuperarDividas(*id, OrdemInsercao);
            fachada->RecuperarRendimentosPF(*id, false);
            fachada->RecuperarReceitasDespesasAR(*id);
            fachada->RecuperarReceitasDespesasExteriorAR(*id);
            fachada->RecuperarBensImoveis(*id);
            fachada->RecuperarVariacaoCambialReais(*id);
        });
}

} // namespace ambiente_entrega
