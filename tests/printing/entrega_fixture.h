#pragma once
// A delivered declaration for the printing tests: the declaration file (header, record 16,
// trailer and receipt part HR/DR/R9) and the receipt file (HC, RC, optionally NC, TC), built
// through the record toolkit with the values a test chooses.

#include "delivery/documento_ajuste.h"

#include <QDir>
#include <QString>

namespace entrega
{

inline const QString Cpf = QStringLiteral("11144477735");
inline const QString NomeArquivo = Cpf + QStringLiteral("-VESK-2006-2005-ORIGI.DEC");

struct Declaracao {
    QString nome = QStringLiteral("JOSE DA SILVA");
    QString ddd = QStringLiteral("61");
    QString telefone = QStringLiteral("33334444");
    bool retificadora = false;
    double tributaveis = 60000;
    double devido = 9072.11;
    double restituir = 0;
    double pagar = 4072.11;
    int quotas = 2;
    double quota = 2036.05;
    QString banco;
    QString agencia;
    double especie = 0;
};

struct Recibo {
    QString aplicacao = QStringLiteral("1"); // IN_APLIC_TRANSM
    QString transmissao;                     // APLIC_TRANSMISSAO
    QString agente;                          // COD_AG_TRANSMISSOR
    QString signatario;                      // NI_ASSINATURA_DECL
    bool multa = false;
    QString vencimentoMulta = QStringLiteral("20060531");
    double valorMulta = 165.74;
};

inline std::unique_ptr<TRegistroVeskTXT> Registro(const QString& tipo, int documento = DocDeclaracao)
{
    auto registro = std::make_unique<TRegistroVeskTXT>(documento, tipo);
    if (registro->ProcurarCampo(QStringLiteral("NR_REG")))
        registro->GetCampo(QStringLiteral("NR_REG")).SetConteudo(tipo);
    if (registro->ProcurarCampo(QStringLiteral("NR_CPF")))
        registro->GetCampo(QStringLiteral("NR_CPF")).SetConteudo(Cpf);
    return registro;
}

inline ListaRegistros Lista(std::unique_ptr<TRegistroVeskTXT> registro)
{
    ListaRegistros lista;
    lista.push_back(std::move(registro));
    return lista;
}

// Writes the declaration file into `pasta`; answers its NR_HASH (the receipt number's body).
inline QString GravarDeclaracao(const QString& pasta, const Declaracao& d = {})
{
    DocumentoAjusteTXT documento(DocDeclaracao, {}, QDir(pasta).filePath(NomeArquivo));
    auto header = Registro(QStringLiteral("VE"));
    header->GetCampo(QStringLiteral("SISTEMA")).SetConteudo(QStringLiteral("VESK"));
    header->GetCampo(QStringLiteral("EXERCICIO")).SetConteudo(QStringLiteral("2006"));
    header->GetCampo(QStringLiteral("ANO_BASE")).SetConteudo(QStringLiteral("2005"));
    header->GetCampo(QStringLiteral("NM_NOME")).SetConteudo(d.nome);
    documento.AdicionarRegistros(Lista(std::move(header)));
    auto contribuinte = Registro(QStringLiteral("16"));
    contribuinte->GetCampo(QStringLiteral("NM_NOME")).SetConteudo(d.nome);
    contribuinte->GetCampo(QStringLiteral("NR_DDD_TELEFONE")).SetConteudo(d.ddd);
    contribuinte->GetCampo(QStringLiteral("NR_TELEFONE")).SetConteudo(d.telefone);
    documento.AdicionarRegistros(Lista(std::move(contribuinte)));
    documento.AdicionarTrailer(Cpf);
    documento.NormalizarLinhas();
    const QString hash = documento.CalcularHash();
    documento.SetNumeroRecibo(QStringLiteral(" "));
    documento.GravarHeader(hash);

    ListaRegistros recibo;
    recibo.push_back(Registro(QStringLiteral("HR")));
    auto dr = Registro(QStringLiteral("DR"));
    const auto campo = [&dr](const char* nome, const QString& valor) {
        dr->GetCampo(QString::fromLatin1(nome)).SetConteudo(valor);
    };
    const auto valor = [&dr](const char* nome, double v) {
        dr->GetCampo(QString::fromLatin1(nome)).SetComoDecimal(v);
    };
    dr->GetCampo(QStringLiteral("IN_COMPLETA")).SetComoBooleano(true);
    campo("NM_NOME ", d.nome);
    campo("TIP_LOGRA", QStringLiteral("RUA"));
    campo("NM_LOGRA", QStringLiteral("DAS FLORES"));
    campo("NR_NUMERO", QStringLiteral("120"));
    campo("NM_COMPLEM", QStringLiteral("AP 1"));
    campo("NM_BAIRRO", QStringLiteral("CENTRO"));
    campo("NR_CEP", QStringLiteral("01001000"));
    campo("NM_MUNICIP", QStringLiteral("SAO PAULO"));
    campo("SG_UF", QStringLiteral("SP"));
    campo("NR_DDD_TELEFONE", d.ddd);
    campo("NR_TELEFONE", d.telefone);
    dr->GetCampo(QStringLiteral("IN_RETIFICADORA")).SetComoBooleano(d.retificadora);
    valor("VR_TOTTRIB", d.tributaveis);
    valor("VR_IMPDEV", d.devido);
    valor("VR_IMPREST", d.restituir);
    valor("VR_IMPPAGAR", d.pagar);
    dr->GetCampo(QStringLiteral("NR_QUOTAS")).SetComoInteiro(d.quotas);
    valor("VR_QUOTA", d.quota);
    campo("NR_BANCO", d.banco);
    campo("NR_AGENCIA ", d.agencia);
    valor("VR_VCMOEDAEST", d.especie);
    recibo.push_back(std::move(dr));
    recibo.push_back(Registro(QStringLiteral("R9")));
    documento.AdicionarRecibo(std::move(recibo), hash);
    documento.Gravar();
    return hash;
}

// Writes the receipt file beside the declaration file (same name, extension REC).
inline void GravarRecibo(const QString& pasta, const Recibo& r = {})
{
    QString caminho = QDir(pasta).filePath(NomeArquivo);
    caminho.replace(QLatin1String(".DEC"), QLatin1String(".REC"));
    DocumentoAjusteTXT documento(DocRecibo, {}, caminho);
    QStringList linhas;
    const auto novo = [](const char* tipo) { return Registro(QString::fromLatin1(tipo), DocRecibo); };
    const auto fechar = [&linhas](TRegistroVeskTXT& registro) {
        registro.CalcularControle();
        linhas << registro.GerarLinha();
    };
    fechar(*novo("HC"));
    auto rc = novo("RC");
    const auto numero = [&rc](const char* nome, int v) {
        rc->GetCampo(QString::fromLatin1(nome)).SetComoInteiro(v);
    };
    numero("DIAREC", 28);
    numero("MESREC", 4);
    numero("ANOREC", 2006);
    numero("HORAREC", 23);
    numero("MINREC", 59);
    numero("SEGREC", 7);
    rc->GetCampo(QStringLiteral("ASSINATURA")).SetConteudo(QStringLiteral("1234567890"));
    if (!r.aplicacao.isEmpty())
        rc->GetCampo(QStringLiteral("IN_APLIC_TRANSM")).SetConteudo(r.aplicacao);
    rc->GetCampo(QStringLiteral("APLIC_TRANSMISSAO")).SetConteudo(r.transmissao);
    rc->GetCampo(QStringLiteral("COD_AG_TRANSMISSOR")).SetConteudo(r.agente);
    rc->GetCampo(QStringLiteral("NI_ASSINATURA_DECL")).SetConteudo(r.signatario);
    fechar(*rc);
    if (r.multa) {
        auto nc = novo("NC");
        nc->GetCampo(QStringLiteral("DT_VENCIMENTO")).SetConteudo(r.vencimentoMulta);
        nc->GetCampo(QStringLiteral("VR_MULTA")).SetComoDecimal(r.valorMulta);
        fechar(*nc);
    }
    fechar(*novo("TC"));
    documento.AdicionarLinhas(linhas);
    documento.Gravar();
}

} // namespace entrega
