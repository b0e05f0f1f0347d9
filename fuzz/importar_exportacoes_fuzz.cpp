// Arbitrary bytes as each companion program's export in turn (monthly tax .le5, rural activity
// .ae5, capital gains .ge5, foreign-currency capital gains .me5), imported into a stored
// declaration of the taxpayer the file is named after: the whole road from the file's checks to
// the records mapped into the declaration through the facade, then the declaration saved. File,
// storage and model errors are expected; anything else, or a crash, is a finding.

#include "ambiente_entrega.h"

#include "delivery/importacao_exportacoes.h"
#include "delivery/versao_exportacao.h"

#include <cstddef>
#include <cstdint>

using namespace ambiente_entrega;

namespace
{

std::shared_ptr<IdDeclaracao> NovaDeclaracao(IFachadaVesk& fachada)
{
    auto id = std::make_shared<IdDeclaracao>(Cpf);
    id->SetCPF(Cpf);
    id->SetNome(QStringLiteral("JOSE DA SILVA"));
    id->SetCompleta(true);
    if (!fachada.RecuperarDeclaracao(id))
        return nullptr;
    fachada.SalvarDeclaracao(*id);
    return fachada.RecuperarIdDeclaracao(Cpf);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho)
{
    if (!Preparar())
        return 0;
    // Process-wide flags the capital-gains and currency headers set: each run starts as the
    // program does.
    VersaoExportacao::SetGanhoCapital(false);
    VersaoExportacao::SetMoedaEstrangeira(false);
    const QByteArray bytes(reinterpret_cast<const char*>(dados), static_cast<qsizetype>(tamanho));
    const QString chave = Cpf.left(8);
    Tolerar([&] {
        auto fachada = FabricaVesk::ObterFachada();
        const auto id = NovaDeclaracao(*fachada);
        if (!id)
            return;
        Tolerar([&] { ImportadorCarneLeao::Importar(*id, Colocar(chave + QStringLiteral(".le5"), bytes)); });
        Tolerar(
            [&] { ImportadorAtividadeRural::Importar(*id, Colocar(chave + QStringLiteral(".ae5"), bytes)); });
        Tolerar([&] {
            ImportadorGanhoCapital::Importar(*id, Colocar(chave + QStringLiteral(".ge5"), bytes), chave);
        });
        Tolerar([&] {
            ImportadorVariacaoCambial::Importar(*id, Colocar(chave + QStringLiteral(".me5"), bytes), chave);
        });
        Tolerar([&] { fachada->SalvarDeclaracao(*id); });
    });
    FabricaVesk::LiberarFachada();
    return 0;
}
