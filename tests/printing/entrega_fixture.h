/*
 * Writes the two files a printing test needs, a delivered declaration and its receipt, into a
 * folder the test names. A test fills a Declaracao and a Recibo, or takes their defaults, and
 * passes them to GravarDeclaracao and GravarRecibo. The first answers the hash of what it wrote;
 * put into Recibo::hash, that value makes the second sign and chain its records as a transmission
 * does. Nothing checks that the two structures agree, so the test keeps CPF, file name and hash in
 * step.
 */
#pragma once
// A delivered declaration for the printing tests: the declaration file (header, record 16,
// trailer and receipt part HR/DR/R9) and the receipt file (HC, RC, optionally NC, TC), built
// through the record toolkit with the values a test chooses.

#include "delivery/documento_ajuste.h"
#include "delivery/registro_vesk.h"
#include "kalmor32/kalmor32.h"
#include "model/formatador.h"

#include <QDir>
#include <QString>

namespace entrega
{

// The last two digits, 35, are the right check digits for 111444777, so code that verifies a CPF
// accepts it.
inline const QString Cpf = QStringLiteral("11144477735");
// Must stay equal to NomeDoArquivo(Cpf): the receipt's default name comes from here and the
// declaration's from that function.
inline const QString NomeArquivo = Cpf + QStringLiteral("-VESK-2006-2005-ORIGI.DEC");

// The declaration file of `cpf` (the program's name for it unless `arquivo` names another).
inline QString NomeDoArquivo(const QString& cpf, bool retificadora = false)
{
    return cpf + QStringLiteral("-VESK-2006-2005-") +
           (retificadora ? QStringLiteral("RETIF.DEC") : QStringLiteral("ORIGI.DEC"));
}

// The amounts are written as they stand and none is worked out from another, so a test that
// changes one adjusts the rest itself. By default 9072.11 due less 4072.11 to pay leaves 5000, and
// the quota is half of the amount to pay, 2036.055, cut to cents.
struct Declaracao {
    QString cpf = Cpf;
    QString arquivo; // empty: NomeDoArquivo(cpf, retificadora)
    bool completa = true;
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

// The fields from vencimentoMulta to unidade reach the file only when multa is true, since they
// belong to the NC record.
struct Recibo {
    QString aplicacao = QStringLiteral("1"); // IN_APLIC_TRANSM
    QString transmissao;                     // APLIC_TRANSMISSAO
    QString agente;                          // COD_AG_TRANSMISSOR
    QString signatario;                      // NI_ASSINATURA_DECL
    bool multa = false;
    QString vencimentoMulta = QStringLiteral("20060531");
    double valorMulta = 165.74;
    int mesesAtraso = 1;
    QString distribuicao = QStringLiteral("20060000123456"); // NR_DISTRIBUICAO
    QString delegado = QStringLiteral("MARIA DELEGADA");
    QString matricula = QStringLiteral("0012345");
    int cargo = 1;
    QString tipoDelegacia = QStringLiteral("DRF");
    QString unidade = QStringLiteral("BRASILIA");
    // The declaration's NR_HASH: when given, the receipt is what a transmission writes, its RC
    // signed for that hash and every control chained from "0"; otherwise each control stands
    // alone and the signature is a fixed text.
    QString hash;
    QString cpf = Cpf;
    // Not derived from cpf: a receipt for another person, or for a RETIF declaration, needs its
    // name set here too, or it will not match its declaration.
    QString nomeArquivo = NomeArquivo; // the receipt's name is this one with ".REC"
};

// Fills the type and the CPF only where the record has these fields, so one helper serves records
// with and without them. The caller owns the result and fills the other fields.
inline std::unique_ptr<TRegistroVeskTXT> Registro(const QString& tipo, int documento = DocDeclaracao,
                                                  const QString& cpf = Cpf)
{
    auto registro = std::make_unique<TRegistroVeskTXT>(documento, tipo);
    if (registro->ProcurarCampo(QStringLiteral("NR_REG")))
        registro->GetCampo(QStringLiteral("NR_REG")).SetConteudo(tipo);
    if (registro->ProcurarCampo(QStringLiteral("NR_CPF")))
        registro->GetCampo(QStringLiteral("NR_CPF")).SetConteudo(cpf);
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
    const QString arquivo = d.arquivo.isEmpty() ? NomeDoArquivo(d.cpf, d.retificadora) : d.arquivo;
    DocumentoAjusteTXT documento(DocDeclaracao, {}, QDir(pasta).filePath(arquivo));
    // Hides the namespace's function to fix the document and the CPF; the inner call needs the
    // entrega:: prefix, as the plain name would mean this lambda.
    const auto Registro = [&d](const QString& tipo) { return entrega::Registro(tipo, DocDeclaracao, d.cpf); };
    auto header = Registro(QStringLiteral("VE"));
    header->GetCampo(QStringLiteral("SISTEMA")).SetConteudo(QStringLiteral("VESK"));
    header->GetCampo(QStringLiteral("EXERCICIO")).SetConteudo(QStringLiteral("2006"));
    header->GetCampo(QStringLiteral("ANO_BASE")).SetConteudo(QStringLiteral("2005"));
    header->GetCampo(QStringLiteral("NM_NOME")).SetConteudo(d.nome);
    header->GetCampo(QStringLiteral("IN_COMPLETA")).SetComoBooleano(d.completa);
    header->GetCampo(QStringLiteral("IN_GERADA")).SetComoBooleano(true);
    header->GetCampo(QStringLiteral("IN_RETIFICADORA"))
        .SetConteudo(d.retificadora ? QStringLiteral("1") : QStringLiteral("0"));
    documento.AdicionarRegistros(Lista(std::move(header)));
    auto contribuinte = Registro(QStringLiteral("16"));
    contribuinte->GetCampo(QStringLiteral("NM_NOME")).SetConteudo(d.nome);
    contribuinte->GetCampo(QStringLiteral("NR_DDD_TELEFONE")).SetConteudo(d.ddd);
    contribuinte->GetCampo(QStringLiteral("NR_TELEFONE")).SetConteudo(d.telefone);
    documento.AdicionarRegistros(Lista(std::move(contribuinte)));
    documento.AdicionarTrailer(d.cpf);
    documento.NormalizarLinhas();
    // Taken once the trailer is in and the lines are normalized, and before the receipt part is
    // added. The same value then goes to the header, to the receipt part and to the caller, so
    // these steps must keep their order.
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
    dr->GetCampo(QStringLiteral("IN_COMPLETA")).SetComoBooleano(d.completa);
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

// The signature a transmission gives the receipt of `cpf`'s declaration numbered `hash`, received
// on 28/04/2006 at 23:59:07.
inline QString Assinatura(const QString& cpf, const QString& hash)
{
    char assinada[11] = {};
    // The CPF gets three zeros in front, 11 digits becoming 14. The date and time must match the
    // ones GravarRecibo puts in RC, or the signature would belong to another moment. The toLatin1
    // temporaries live until the call returns, so the pointers into them hold.
    AssinarRecibo(("000" + cpf).toLatin1().constData(), hash.toLatin1().constData(), 28, 4, 2006, 23, 59, 7,
                  assinada);
    return QString::fromLatin1(assinada);
}

// Writes the receipt file beside the declaration file (same name, extension REC).
inline void GravarRecibo(const QString& pasta, const Recibo& r = {})
{
    QString caminho = QDir(pasta).filePath(r.nomeArquivo);
    caminho.replace(QLatin1String(".DEC"), QLatin1String(".REC"));
    DocumentoAjusteTXT documento(DocRecibo, {}, caminho);
    QStringList linhas;
    const auto novo = [&r](const char* tipo) {
        return Registro(QString::fromLatin1(tipo), DocRecibo, r.cpf);
    };
    QString cadeia = QStringLiteral("0");
    // Gives a finished record its control and keeps its line, so the fields must be set before the
    // call and the calls must follow the file's order. With a hash, the line loses its last ten
    // characters, where the control goes, and the rest is hashed together with the previous
    // control: HC starts from "0", RC from HC's control, and so on to TC.
    const auto fechar = [&linhas, &cadeia, &r](TRegistroVeskTXT& registro, bool normalizar = true) {
        if (r.hash.isEmpty()) {
            registro.CalcularControle();
        } else {
            const QString linha = registro.GerarLinha();
            QString texto = linha.left(linha.size() - 10);
            if (normalizar)
                texto = Formatador::NormalizarTextoEntrega(texto);
            cadeia = HashAdaptor::CalcularControleEncadeado(texto, cadeia);
            registro.GetCampo(QStringLiteral("NR_CONTROLE")).SetConteudo(cadeia);
        }
        // Generated again, since the line taken above was made before the control was set.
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
    const QString assinatura = r.hash.isEmpty() ? QStringLiteral("1234567890") : Assinatura(r.cpf, r.hash);
    rc->GetCampo(QStringLiteral("ASSINATURA")).SetConteudo(assinatura);
    rc->GetCampo(QStringLiteral("GATEWAY")).SetConteudo(QStringLiteral("1"));
    // An empty value leaves the field unset, unlike the three below, which are set even to an
    // empty text.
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
        nc->GetCampo(QStringLiteral("QT_MESES")).SetComoInteiro(r.mesesAtraso);
        nc->GetCampo(QStringLiteral("NR_DISTRIBUICAO")).SetConteudo(r.distribuicao);
        nc->GetCampo(QStringLiteral("NM_DELEGADO")).SetConteudo(r.delegado);
        nc->GetCampo(QStringLiteral("NM_MATRIC_DELEGADO")).SetConteudo(r.matricula);
        nc->GetCampo(QStringLiteral("NR_CARGO")).SetComoInteiro(r.cargo);
        nc->GetCampo(QStringLiteral("TP_DELEGACIA")).SetConteudo(r.tipoDelegacia);
        nc->GetCampo(QStringLiteral("NM_UA")).SetConteudo(r.unidade);
        // The penalty record enters the chain as generated, without normalization, and TC's
        // control then builds on that result.
        fechar(*nc, false);
    }
    fechar(*novo("TC"));
    documento.AdicionarLinhas(linhas);
    documento.Gravar();
}

} // namespace entrega
