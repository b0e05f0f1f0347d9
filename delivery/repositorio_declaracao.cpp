#include "delivery/repositorio_declaracao.h"

#include "delivery/fabrica_declaracao.h"
#include "delivery/fabrica_ganho_capital.h"
#include "delivery/integridade_declaracao.h"
#include "delivery/versao_exportacao.h"
#include "model/declaracao_completa.h"
#include "model/declaracao_simplificada.h"
#include "model/excecoes.h"
#include "persistence/fabrica_vesk.h"
#include "persistence/i_fachada_vesk.h"

#include <QFileInfo>

namespace
{
const QString TipoHeader = QStringLiteral("VE");
} // namespace

std::shared_ptr<IdDeclaracao> ObterIdDeclaracaoDoHeader(const TRegistroTXT& header)
{
    const QString cpf = header.GetCampo(QStringLiteral("NR_CPF")).GetConteudo();
    auto id = std::make_shared<IdDeclaracao>(cpf);
    id->SetCPF(cpf);
    id->SetNome(header.GetCampo(QStringLiteral("NM_NOME")).GetConteudo());
    id->SetGerada(header.GetCampo(QStringLiteral("IN_GERADA")).GetComoBooleano());
    id->SetRecibo(header.GetCampo(QStringLiteral("NR_RECIBO_DECLARACAO_TRANSMITIDA")).GetConteudo());
    const bool retificadora =
        header.GetCampo(QStringLiteral("IN_RETIFICADORA")).GetConteudo() == QLatin1String("1");
    id->SetRetificadora(
        TClasseStr::ConverterTextoParaSimNao(retificadora ? QStringLiteral("S") : QStringLiteral("N")));
    id->SetCompleta(header.GetCampo(QStringLiteral("IN_COMPLETA")).GetComoBooleano());
    return id;
}

std::shared_ptr<IdDeclaracao> ObterIdDeclaracaoExercicioAnteriorDoHeader(const TRegistroTXT& header)
{
    const QString cpf = header.GetCampo(QStringLiteral("NR_CPF")).GetConteudo();
    auto id = std::make_shared<IdDeclaracao>(cpf);
    id->SetCPF(cpf);
    id->SetNome(header.GetCampo(QStringLiteral("NM_NOME")).GetConteudo());
    id->SetCompleta(header.GetCampo(QStringLiteral("IN_COMPLETA")).GetComoBooleano());
    id->SetGerada(false);
    return id;
}

RepositorioDeclaracaoCentralTXT::RepositorioDeclaracaoCentralTXT(int tipoDocumento, const QString& caminho)
    : documento_(tipoDocumento, {}, caminho)
{
}

void RepositorioDeclaracaoCentralTXT::Carregar()
{
    if (carregado_)
        return;
    documento_.Carregar();
    carregado_ = true;
}

static std::unique_ptr<TRegistroTXT> LerHeader(DocumentoAjusteTXT& documento)
{
    ListaRegistros headers = documento.ObterRegistros(TipoHeader);
    if (headers.empty())
        throw EInvalido(
            QStringLiteral("As informações do Header da declaração foram corrompidas após sua gravação."));
    return std::move(headers.front());
}

std::shared_ptr<IdDeclaracao> RepositorioDeclaracaoCentralTXT::ObterIdDeclaracao()
{
    Carregar();
    identidade_ = ObterIdDeclaracaoDoHeader(*LerHeader(documento_));
    return identidade_;
}

std::shared_ptr<IdDeclaracao> RepositorioDeclaracaoCentralTXT::ObterIdDeclaracaoExercicioAnterior()
{
    Carregar();
    auto identidade = ObterIdDeclaracaoExercicioAnteriorDoHeader(*LerHeader(documento_));
    // The file whole, before anyone is asked to give up a stored declaration for it.
    VerificarExercicioAnterior(*identidade, ExigeControleHeader());
    identidade_ = std::move(identidade);
    return identidade_;
}

void RepositorioDeclaracaoCentralTXT::ValidarArquivo()
{
    if (!identidade_)
        ObterIdDeclaracao();
    IntegridadeDeclaracao::Verificar(documento_, *identidade_);
}

void RepositorioDeclaracaoCentralTXT::ValidarArquivoExercicioAnterior()
{
    if (!identidade_)
        ObterIdDeclaracaoExercicioAnterior();
    // The header's control is required here, even of a file that needs none to be read.
    VerificarExercicioAnterior(*identidade_, true);
}

void RepositorioDeclaracaoCentralTXT::VerificarExercicioAnterior(const IdDeclaracao& id,
                                                                 bool exigeControleHeader)
{
    if (!corpoAnteriorVerificado_) {
        IntegridadeDeclaracao::VerificarExercicioAnterior(documento_, id, exigeControleHeader);
        corpoAnteriorVerificado_ = true;
        return;
    }
    documento_.ValidarHeaderExercicioAnterior(id, exigeControleHeader);
}

leitura_txt::Registros RepositorioDeclaracaoCentralTXT::LerExercicioAnterior()
{
    if (!registrosAnterior_)
        return leitura_txt::LerTudo(documento_, DocExercicioAnterior);
    leitura_txt::Registros registros = std::move(*registrosAnterior_);
    registrosAnterior_.reset();
    return registros;
}

void RepositorioDeclaracaoCentralTXT::ValidarRecibo(const IdDeclaracao& id, const QString&)
{
    Carregar();
    documento_.ValidarRecibo(id);
}

ListaRegistros RepositorioDeclaracaoCentralTXT::ObterRegistros(const QString& tipoRegistro)
{
    return documento_.ObterRegistros(tipoRegistro);
}

std::unique_ptr<TRegistroVeskTXT> RepositorioDeclaracaoCentralTXT::ObterRegistroRecibo()
{
    ListaRegistros registros = documento_.ObterRegistros(QStringLiteral("RC"));
    if (registros.empty())
        throw EInvalido(QStringLiteral(
            "Registro com as informações do recibo de entrega não encontrado.\rO recibo não será impresso."));
    return std::unique_ptr<TRegistroVeskTXT>(static_cast<TRegistroVeskTXT*>(registros.front().release()));
}

QString RepositorioDeclaracaoCentralTXT::GetNrHash()
{
    return LerHeader(documento_)->GetCampo(QStringLiteral("NR_HASH")).GetConteudoFormatado();
}

bool RepositorioDeclaracaoCentralTXT::ExigeControleHeader() const
{
    return QFileInfo(GetNomeArquivo()).suffix().toUpper() != QLatin1String("F2B");
}

void RepositorioDeclaracaoCentralTXT::GerarRegistros(Declaracao& declaracao)
{
    using F = FabricaDeclaracaoCentralTXT;
    // The declaration file always carries the long layouts of the export records.
    VersaoExportacao::LigarAmbas();
    documento_.Limpar();
    documento_.ReiniciarTrailer();
    auto* completa = dynamic_cast<DeclaracaoCompleta*>(&declaracao);
    auto* simplificada = dynamic_cast<DeclaracaoSimplificada*>(&declaracao);
    DocumentoAjusteTXT& d = documento_;
    d.AdicionarRegistros(F::GerarHeader(declaracao));
    d.AdicionarRegistros(F::GerarContribuinte(declaracao));
    if (completa) {
        d.AdicionarRegistros(F::GerarImpostoPago(*completa));
        d.AdicionarRegistros(F::GerarResumoCompleta(*completa));
        d.AdicionarRegistros(F::GerarRendPJTitular(declaracao));
        d.AdicionarRegistros(F::GerarRendimentosPF(*completa, false));
        d.AdicionarRegistros(F::GerarRendimentosPF(*completa, true));
        d.AdicionarRegistros(F::GerarRendIsentos(*completa));
        d.AdicionarRegistros(F::GerarRendTribExclusiva(*completa));
        d.AdicionarRegistros(F::GerarDependentes(declaracao));
        d.AdicionarRegistros(F::GerarPagamentos(*completa));
    } else if (simplificada) {
        d.AdicionarRegistros(F::GerarRendImpostoPago(*simplificada));
        d.AdicionarRegistros(F::GerarResumoSimplificada(*simplificada));
        d.AdicionarRegistros(F::GerarDependentesSimplificada(declaracao));
    }
    d.AdicionarRegistros(F::GerarBens(declaracao));
    d.AdicionarRegistros(F::GerarDividas(declaracao));
    d.AdicionarRegistros(F::GerarConjuge(declaracao));
    d.AdicionarRegistros(F::GerarInventariante(declaracao));
    if (!completa)
        d.AdicionarRegistros(F::GerarRendPJTitular(declaracao));
    d.AdicionarRegistros(F::GerarRendPJDependentes(declaracao));
    if (completa) {
        d.AdicionarRegistros(F::GerarAlimentandos(*completa));
        d.AdicionarRegistros(F::GerarCPFDependentesRendimentosPF(*completa));
    }
    d.AdicionarRegistros(F::GerarRendaVariavel(declaracao));
    d.AdicionarRegistros(F::GerarTotaisRendaVariavel(declaracao));
    d.AdicionarRegistros(F::GerarIdentificacaoAR(declaracao));
    d.AdicionarRegistros(F::GerarReceitasDespesasAR(declaracao));
    d.AdicionarRegistros(F::GerarResultadoAR(declaracao));
    d.AdicionarRegistros(F::GerarRebanhoAR(declaracao));
    d.AdicionarRegistros(F::GerarBensAR(declaracao));
    d.AdicionarRegistros(F::GerarDividasAR(declaracao));
    d.AdicionarRegistros(F::GerarReceitasDespesasExteriorAR(declaracao));
    d.AdicionarRegistros(FabricaGanhoCapital::GerarRegistros(declaracao.GetIdDeclaracao()));
    d.AdicionarRegistros(FabricaGravacaoVCambial::GerarRegistros(declaracao.GetIdDeclaracao()));
    d.AdicionarTrailer(declaracao.GetCPF());
    carregado_ = true;
}

void RepositorioDeclaracaoCentralTXT::GravarDeclaracao(std::shared_ptr<IdDeclaracao> id)
{
    GravarDeclaracao(std::move(id), {});
}

void RepositorioDeclaracaoCentralTXT::GravarDeclaracao(std::shared_ptr<IdDeclaracao> id,
                                                       const std::function<void(IdDeclaracao&)>& marcar)
{
    auto fachada = FabricaVesk::ObterFachada();
    Declaracao& declaracao = *fachada->RecuperarDeclaracao(id);
    const bool geradaAntes = declaracao.GetGerada();
    declaracao.SetGerada(true);
    try {
        GerarRegistros(declaracao);
        documento_.NormalizarLinhas();
        const QString hash = documento_.CalcularHash();
        documento_.SetNumeroRecibo(QStringLiteral(" "));
        documento_.GravarHeader(hash);
        documento_.AdicionarRecibo(FabricaDeclaracaoCentralTXT::GerarRecibo(declaracao), hash);
        documento_.Gravar();
        if (marcar)
            marcar(declaracao.GetIdDeclaracao());
    } catch (...) {
        // No file was written: the declaration must not go on saying it was recorded.
        declaracao.SetGerada(geradaAntes);
        throw;
    }
    fachada->SalvarDeclaracao(declaracao.GetIdDeclaracao());
}

void RepositorioDeclaracaoCentralTXT::GravarCopia(Declaracao& declaracao)
{
    GerarRegistros(declaracao);
    documento_.NormalizarLinhasCopia();
    documento_.GravarHeader(QStringLiteral("0"));
    // The copy shares its base name with the recording: an earlier copy is replaced whole, as the
    // question before it says, and the .BAK beside it stays the recording's.
    documento_.DesligarBackup();
    documento_.Gravar();
}

void RepositorioDeclaracaoCentralTXT::GravarNumeroRecibo(const QString& numero)
{
    documento_.SetNumeroRecibo(numero);
    documento_.GravarHeader(numero);
    documento_.DesligarBackup();
    documento_.Gravar();
}

QByteArray RepositorioDeclaracaoCentralTXT::ComNumeroRecibo(const QString& numero)
{
    documento_.SetNumeroRecibo(numero);
    documento_.GravarHeader(numero);
    return documento_.Bytes();
}

void RepositorioDeclaracaoCentralTXT::CopiarParaTransmitidas()
{
    documento_.GravarEmTransmitidas();
}
