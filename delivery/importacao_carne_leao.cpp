#include "delivery/importacao_exportacoes.h"

#include "model/classe_str.h"
#include "model/excecoes.h"
#include "model/receitas_despesas_ar.h"
#include "model/rend_pf_exterior.h"
#include "model/resultado_ar.h"
#include "persistence/fabrica_vesk.h"
#include "persistence/i_fachada_vesk.h"

#include <QFileInfo>
#include <array>
#include <functional>

// ---------------------------------------------------------------------------------------
// Layouts

TRegistroCarneLeaoTXT::TRegistroCarneLeaoTXT(int tipoDocumento, const QString& tipoRegistro)
{
    DefinirLayout(tipoDocumento, tipoRegistro);
}

void TRegistroCarneLeaoTXT::DefinirLayout(int tipoDocumento, const QString& tipoRegistro)
{
    IniciarLayout(tipoRegistro);
    if (tipoDocumento != DocCarneLeao)
        return;
    AdicionarCampo(QStringLiteral("CL_ID"), QStringLiteral("C4"));
    AdicionarCampo(QStringLiteral("CL_MES"), QStringLiteral("C2"));
    AdicionarCampo(QStringLiteral("CL_DESCR"), QStringLiteral("C30"));
    AdicionarCampo(QStringLiteral("CL_VALOR"), QStringLiteral("C14"));
    AdicionarCampo(QStringLiteral("CL_HASH"), QStringLiteral("C5"));
}

TRegistroAtividadeRuralTXT::TRegistroAtividadeRuralTXT(int tipoDocumento, const QString& tipoRegistro)
{
    DefinirLayout(tipoDocumento, tipoRegistro);
}

void TRegistroAtividadeRuralTXT::DefinirLayout(int tipoDocumento, const QString& tipoRegistro)
{
    IniciarLayout(tipoRegistro);
    if (tipoDocumento != DocAtividadeRural)
        return;
    AdicionarCampo(QStringLiteral("AR_REG"), QStringLiteral("C2"));
    AdicionarCampo(QStringLiteral("AR_COD_PAIS"), QStringLiteral("C3"));
    AdicionarCampo(QStringLiteral("AR_ID"), QStringLiteral("C2"));
    AdicionarCampo(QStringLiteral("AR_MES"), QStringLiteral("C2"));
    AdicionarCampo(QStringLiteral("AR_DESCR"), QStringLiteral("C30"));
    AdicionarCampo(QStringLiteral("AR_VALOR"), QStringLiteral("C14"));
    AdicionarCampo(QStringLiteral("AR_HASH"), QStringLiteral("C5"));
}

namespace
{

// A document whose lines are read and turned into records of one class; the export files have
// no controls of their own beyond what each importer checks.
template <class Registro> class DocumentoExportacao : public DocumentoTXT
{
  public:
    DocumentoExportacao(int tipoDocumento, const QString& caminho) : DocumentoTXT(tipoDocumento, {}, caminho)
    {
    }

    QStringList GerarLinhas(ListaRegistros registros) override
    {
        QStringList linhas;
        for (auto& registro : registros)
            linhas << registro->GerarLinha();
        return linhas;
    }
    ListaRegistros CriarRegistros(const QStringList& linhas, int tipoDocumento, const QString& tipo) override
    {
        ListaRegistros registros;
        for (const QString& linha : linhas) {
            auto registro = std::make_unique<Registro>(tipoDocumento, tipo);
            registro->LerLinha(linha);
            registros.push_back(std::move(registro));
        }
        return registros;
    }
};

QString Texto(const TRegistroTXT& r, const char* nome)
{
    return r.GetCampo(QLatin1String(nome)).GetConteudo();
}

int Inteiro(const TRegistroTXT& r, const char* nome)
{
    return static_cast<int>(r.GetCampo(QLatin1String(nome)).GetComoInteiro());
}

double Valor(const TRegistroTXT& r, const char* nome)
{
    return TClasseStr::ConverterTextoEmValor(Texto(r, nome), u'.');
}

// A file without a single line the import reads is no export of that program (any other text
// or binary file chosen by mistake): taken as an empty export it would report success and, for
// the rural file, delete the foreign rows and zero the Brazil result.
void RecusarSemLinhasDoPrograma(bool semLinhas, const QString& caminho, const QString& programa)
{
    if (semLinhas)
        throw EInvalido(QStringLiteral("O arquivo %1 não contém dados exportados pelo programa %2.\r"
                                       "Operação cancelada.")
                            .arg(QFileInfo(caminho).fileName(), programa));
}

} // namespace

// ---------------------------------------------------------------------------------------
// Monthly tax

namespace
{

struct Lancamento {
    QString codigo;
    int mes;
    double valor;
};

// Every line of a known code read and its month converted before any row changes.
std::vector<Lancamento> LerCarneLeao(const QString& caminho)
{
    DocumentoExportacao<TRegistroCarneLeaoTXT> documento(DocCarneLeao, caminho);
    documento.Carregar();
    std::vector<Lancamento> lancamentos;
    for (const char* codigo : {"0201", "0203", "0202", "0204", "0205", "0206", "0207", "0208", "0211"})
        for (const auto& registro : documento.ObterRegistros(QString::fromLatin1(codigo)))
            lancamentos.push_back(
                {QString::fromLatin1(codigo), Inteiro(*registro, "CL_MES"), Valor(*registro, "CL_VALOR")});
    RecusarSemLinhasDoPrograma(lancamentos.empty(), caminho, QStringLiteral("Mirvê-Zoão 2005"));
    return lancamentos;
}

} // namespace

void ImportadorCarneLeao::Verificar(const QString& caminho)
{
    LerCarneLeao(caminho);
}

namespace
{

void AplicarCarneLeao(IFachadaVesk& fachada, const IdDeclaracao& id,
                      const std::vector<Lancamento>& lancamentos)
{
    ColecaoRendimentosPF* meses = fachada.RecuperarRendimentosPF(id, false);
    // The income of a month the file names is the file's alone: without a 0201 line its 0202 and
    // 0203 lines start from zero, so importing the same file again does not add them twice.
    std::array<bool, 13> rendimentoDoArquivo{};
    for (const Lancamento& l : lancamentos) {
        // A month outside 1 to 12 has no row.
        RendimentoPFExterior* mes = l.mes >= 1 && l.mes <= 12 ? meses->ObterPorMes(l.mes) : nullptr;
        if (!mes)
            continue;
        mes->SetMes(l.mes);
        if (l.codigo == QLatin1String("0201")) {
            mes->SetRendPF(l.valor);
            rendimentoDoArquivo[l.mes] = true;
        } else if (l.codigo == QLatin1String("0202") || l.codigo == QLatin1String("0203")) {
            mes->SetRendPF((rendimentoDoArquivo[l.mes] ? mes->GetRendPF() : 0) + l.valor);
            rendimentoDoArquivo[l.mes] = true;
        } else if (l.codigo == QLatin1String("0204")) {
            mes->SetRendExterior(l.valor);
        } else if (l.codigo == QLatin1String("0205")) {
            mes->SetPrevidenciaOficial(l.valor);
        } else if (l.codigo == QLatin1String("0206")) {
            mes->SetDeducaoDependentes(l.valor);
        } else if (l.codigo == QLatin1String("0207")) {
            mes->SetPensaoAlimenticia(l.valor);
        } else if (l.codigo == QLatin1String("0208")) {
            mes->SetLivroCaixa(l.valor);
        } else {
            mes->SetCarneLeao(l.valor);
        }
    }
    fachada.SalvarRendimentosPF(id, false);
}

} // namespace

// One change of the store: a failed save leaves no changed month in memory to be written later.
void ImportadorCarneLeao::Importar(const IdDeclaracao& id, const QString& caminho)
{
    const std::vector<Lancamento> lancamentos = LerCarneLeao(caminho);
    auto fachada = FabricaVesk::ObterFachada();
    fachada->AlterarDeclaracoes({id.GetIDDeclaracao()}, [&] { AplicarCarneLeao(*fachada, id, lancamentos); });
}

// ---------------------------------------------------------------------------------------
// Rural activity

namespace
{

struct LinhaRural {
    QString pais;
    int codigoPais;
    int item;
    int mes;
    double valor;
};

std::vector<LinhaRural> LerAtividadeRural(const QString& caminho)
{
    DocumentoExportacao<TRegistroAtividadeRuralTXT> documento(DocAtividadeRural, caminho);
    documento.Carregar();
    using Linha = LinhaRural;
    std::vector<Linha> linhas;
    for (const auto& registro : documento.ObterRegistros(QStringLiteral("02"))) {
        Linha l{Texto(*registro, "AR_COD_PAIS"), 0, Inteiro(*registro, "AR_ID"), Inteiro(*registro, "AR_MES"),
                Valor(*registro, "AR_VALOR")};
        if (l.pais != QLatin1String("105"))
            l.codigoPais = Inteiro(*registro, "AR_COD_PAIS");
        linhas.push_back(l);
    }
    RecusarSemLinhasDoPrograma(linhas.empty(), caminho,
                               QStringLiteral("Zubro Voixe ve Otuvideve Rozol 2005"));
    return linhas;
}

} // namespace

void ImportadorAtividadeRural::Verificar(const QString& caminho)
{
    LerAtividadeRural(caminho);
}

namespace
{

// The Brazil rows and the two result totals the file sets.
void ImportarBrasil(IFachadaVesk& fachada, const IdDeclaracao& id, const std::vector<LinhaRural>& linhas)
{
    ResultadoAR* resultado = fachada.RecuperarResultadoAR(id, false);
    auto meses = fachada.RecuperarReceitasDespesasAR(id);
    resultado->SetValorAdiantamentoAteAnoAnterior(0);
    resultado->SetReceitaRecebidaAnoAtualVendaEntregaFutura(0);
    for (const LinhaRural& l : linhas) {
        if (l.pais != QLatin1String("105") || l.mes > 12)
            continue;
        ReceitaDespesaAR* mes = l.mes >= 1 ? meses->ObterPorMes(l.mes) : nullptr;
        if (l.item == 1 && mes)
            mes->SetReceitaBrutaMensal(l.valor);
        else if (l.item == 2 && mes)
            mes->SetDespesaCusteioInvestimento(l.valor);
        else if (l.item == 3)
            resultado->SetValorAdiantamentoAteAnoAnterior(resultado->GetValorAdiantamentoAteAnoAnterior() +
                                                          l.valor);
        else if (l.item == 4)
            resultado->SetReceitaRecebidaAnoAtualVendaEntregaFutura(
                resultado->GetReceitaRecebidaAnoAtualVendaEntregaFutura() + l.valor);
    }
    fachada.SalvarReceitasDespesasAR(id);
    fachada.SalvarResultadoAR(id, false);
}

// Every foreign row gives way to the file's countries.
void SubstituirExterior(IFachadaVesk& fachada, const IdDeclaracao& id, const std::vector<LinhaRural>& linhas)
{
    fachada.RecuperarResultadoAR(id, true);
    auto exterior = fachada.RecuperarReceitasDespesasExteriorAR(id);
    for (int i = exterior->Quantidade() - 1; i >= 0; --i)
        fachada.ExcluirReceitaDespesaExteriorAR(id, exterior->Obter(i));
    fachada.SalvarReceitasDespesasExteriorAR(id);
    exterior = fachada.RecuperarReceitasDespesasExteriorAR(id);
    QString anterior;
    double receitas = 0;
    double despesas = 0;
    for (const LinhaRural& l : linhas) {
        if (l.pais == QLatin1String("105"))
            continue;
        if (l.pais != anterior) {
            receitas = 0;
            despesas = 0;
        }
        anterior = l.pais;
        ReceitaDespesaExteriorAR* pais = exterior->ObterPorCodigoPais(l.codigoPais);
        if (!pais) {
            auto nova = std::make_unique<ReceitaDespesaExteriorAR>();
            nova->SetCodigoPais(l.codigoPais);
            pais = fachada.IncluirReceitaDespesaExteriorAR(id, std::move(nova));
            exterior = fachada.RecuperarReceitasDespesasExteriorAR(id);
        }
        if (l.mes > 12)
            continue;
        if (l.item == 1) {
            receitas += l.valor;
            pais->SetReceitaBrutaTotal(receitas);
        } else if (l.item == 2) {
            despesas += l.valor;
            pais->SetDespesaCusteioInvestimento(despesas);
        }
    }
    fachada.SalvarReceitasDespesasExteriorAR(id);
}

} // namespace

// Several saves, the foreign rows' deletion among them: one change of the store, so that a
// failure at any of them leaves the stored declaration, and what the program holds, as they were.
void ImportadorAtividadeRural::Importar(const IdDeclaracao& id, const QString& caminho)
{
    const std::vector<LinhaRural> linhas = LerAtividadeRural(caminho);
    auto fachada = FabricaVesk::ObterFachada();
    fachada->AlterarDeclaracoes({id.GetIDDeclaracao()}, [&] {
        ImportarBrasil(*fachada, id, linhas);
        SubstituirExterior(*fachada, id, linhas);
    });
}
