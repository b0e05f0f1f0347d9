/*
 * Builds a small declaration file and the lines of a transmission receipt for tests to check or
 * damage. Both come from records made by Registro, which fills in the shared Cpf wherever the
 * layout has a field for it, so the two agree on the taxpayer. GravarDeclaracao writes its file to
 * disk, while LinhasRecibo only returns text and needs the declaration's hash, because the
 * signature depends on it. Receipt controls are computed by Crc rather than asked of the toolkit,
 * so a mistake there cannot hide behind itself.
 */
#pragma once
// Declaration and receipt files built through the toolkit, as the recording and the
// transmission program build them, for the tests of the file checks.

#include "delivery/documento_ajuste.h"
#include "kalmor32/kalmor32.h"
#include "model/classe_str.h"

#include "tests/persistence/armazem_fixture.h"
#include <QString>
#include <ostream>
#include <zlib.h>

namespace arquivos_teste
{

inline const QString Cpf = QStringLiteral("12345678909");

inline std::unique_ptr<TRegistroVeskTXT> Registro(const QString& tipo, int tipoDocumento = DocDeclaracao)
{
    // The CPF is set only after looking for its field, since asking a record for a field it does
    // not have throws.
    auto registro = std::make_unique<TRegistroVeskTXT>(tipoDocumento, tipo);
    if (registro->ProcurarCampo(QStringLiteral("NR_CPF")))
        registro->GetCampo(QStringLiteral("NR_CPF")).SetConteudo(Cpf);
    return registro;
}

inline ListaRegistros Lista(std::unique_ptr<TRegistroVeskTXT> registro)
{
    // The record is moved in, so the list takes it over and the caller's pointer is left empty.
    ListaRegistros lista;
    lista.push_back(std::move(registro));
    return lista;
}

// The CRC of zlib over the Windows-1252 bytes, continued from `semente`: the hashing library's
// own definition, written here apart from it.
inline QString Crc(const QString& texto, quint32 semente = 0)
{
    // An accented letter is one byte in this code page, so a UTF-8 or UTF-16 conversion would give
    // another value.
    const QByteArray bytes = TClasseStr::ParaWindows1252(texto);
    const uLong valor = crc32(semente, reinterpret_cast<const Bytef*>(bytes.constData()), bytes.size());
    // The largest 32-bit value, 4294967295, has ten digits; shorter ones get leading zeros to fill
    // the ten-column control field.
    return QString::number(static_cast<qulonglong>(valor)).rightJustified(10, u'0');
}

// A small declaration: header, record 16, assets in two separate runs, a debt, T9, and the
// receipt part with an accented name, written at `caminho` as a delivered file is.
inline void GravarDeclaracao(const QString& caminho,
                             const QString& nome = QStringLiteral("José da Conceição"))
{
    DocumentoAjusteTXT documento(DocDeclaracao, {}, caminho);
    auto header = Registro(QStringLiteral("VE"));
    header->GetCampo(QStringLiteral("SISTEMA")).SetConteudo(QStringLiteral("VESK"));
    header->GetCampo(QStringLiteral("EXERCICIO")).SetConteudo(QStringLiteral("2006"));
    header->GetCampo(QStringLiteral("ANO_BASE")).SetConteudo(QStringLiteral("2005"));
    header->GetCampo(QStringLiteral("NM_NOME")).SetConteudo(nome);
    documento.AdicionarRegistros(Lista(std::move(header)));
    auto contribuinte = Registro(QStringLiteral("16"));
    contribuinte->GetCampo(QStringLiteral("NM_NOME")).SetConteudo(nome);
    documento.AdicionarRegistros(Lista(std::move(contribuinte)));
    const auto bem = [](const QString& texto, double valor) {
        auto registro = Registro(QStringLiteral("27"));
        registro->GetCampo(QStringLiteral("CD_BEM")).SetComoInteiro(11);
        registro->GetCampo(QStringLiteral("TX_BEM")).SetConteudo(texto);
        registro->GetCampo(QStringLiteral("VR_ATUAL")).SetComoDecimal(valor);
        return registro;
    };
    ListaRegistros bens;
    bens.push_back(bem(QStringLiteral("Casa em Itaúna"), 150000));
    bens.push_back(bem(QStringLiteral("Apartamento"), 90000.5));
    documento.AdicionarRegistros(std::move(bens));
    auto divida = Registro(QStringLiteral("28"));
    divida->GetCampo(QStringLiteral("TX_DIV")).SetConteudo(QStringLiteral("Empréstimo"));
    divida->GetCampo(QStringLiteral("VR_ATUAL")).SetComoDecimal(1234.56);
    documento.AdicionarRegistros(Lista(std::move(divida)));
    // Added apart from the first two assets, after the debt, so that record 27 appears in two
    // runs.
    documento.AdicionarRegistros(Lista(bem(QStringLiteral("Terreno"), 10)));
    documento.AdicionarTrailer(Cpf);
    documento.NormalizarLinhas();
    // The hash is taken after the lines are normalised and before the header is written, and this
    // one value goes into both the header and the receipt part.
    const QString hash = documento.CalcularHash();
    documento.SetNumeroRecibo(QStringLiteral(" "));
    documento.GravarHeader(hash);
    ListaRegistros recibo;
    recibo.push_back(Registro(QStringLiteral("HR")));
    auto dr = Registro(QStringLiteral("DR"));
    // The trailing blank is part of the field's name; without it the look-up would be for another
    // name.
    dr->GetCampo(QStringLiteral("NM_NOME ")).SetConteudo(nome);
    dr->GetCampo(QStringLiteral("IN_COMPLETA")).SetComoBooleano(true);
    recibo.push_back(std::move(dr));
    recibo.push_back(Registro(QStringLiteral("R9")));
    documento.AdicionarRecibo(std::move(recibo), hash);
    documento.Gravar();
}

// The defaults give 28/04/2006 23:59:07, with a one-digit month and second that have to be padded
// in the record.
struct Recepcao {
    int dia = 28, mes = 4, ano = 2006, hora = 23, minuto = 59, segundo = 7;
};

// The receipt the transmission program writes: HC, RC (signed), optionally NC, TC, each
// control chained from the previous one (NC's over its line as built).
inline QStringList LinhasRecibo(const QString& hashDeclaracao, bool comMulta, const Recepcao& r = {})
{
    QStringList linhas;
    quint32 encadeamento = 0;
    const auto fechar = [&](TRegistroVeskTXT& registro, bool normalizar) {
        const QString linha = registro.GerarLinha();
        // The last ten columns hold the control itself, so they are left out of the text it is
        // computed over.
        QString texto = linha.left(linha.size() - 10);
        // Only the hashed text is put in upper case; the line returned keeps its own case.
        if (normalizar)
            texto = texto.toUpper();
        const QString controle = Crc(texto, encadeamento);
        encadeamento = controle.toUInt();
        registro.GetCampo(QStringLiteral("NR_CONTROLE")).SetConteudo(controle);
        // The line is generated again because the first one was made before the control was known.
        linhas << registro.GerarLinha();
    };
    const auto novo = [](const QString& tipo) {
        auto registro = Registro(tipo, DocRecibo);
        // Receipt records do not fill in their own type, unlike those of the declaration.
        registro->GetCampo(QStringLiteral("NR_REG")).SetConteudo(tipo);
        return registro;
    };
    fechar(*novo(QStringLiteral("HC")), true);
    auto rc = novo(QStringLiteral("RC"));
    rc->GetCampo(QStringLiteral("DIAREC")).SetComoInteiro(r.dia);
    rc->GetCampo(QStringLiteral("MESREC")).SetComoInteiro(r.mes);
    rc->GetCampo(QStringLiteral("ANOREC")).SetComoInteiro(r.ano);
    rc->GetCampo(QStringLiteral("HORAREC")).SetComoInteiro(r.hora);
    rc->GetCampo(QStringLiteral("MINREC")).SetComoInteiro(r.minuto);
    rc->GetCampo(QStringLiteral("SEGREC")).SetComoInteiro(r.segundo);
    rc->GetCampo(QStringLiteral("GATEWAY")).SetConteudo(QStringLiteral("1"));
    // Room for ten characters and the terminating zero by which fromLatin1 finds the end.
    char assinatura[11];
    // Three zeros widen the eleven-digit CPF to fourteen: 00012345678909.
    AssinarRecibo(("000" + Cpf).toLatin1().constData(), hashDeclaracao.toLatin1().constData(), r.dia, r.mes,
                  r.ano, r.hora, r.minuto, r.segundo, assinatura);
    rc->GetCampo(QStringLiteral("ASSINATURA")).SetConteudo(QString::fromLatin1(assinatura));
    // Closed only after the signature is in place, because the control covers that field too.
    fechar(*rc, true);
    if (comMulta) {
        auto nc = novo(QStringLiteral("NC"));
        nc->GetCampo(QStringLiteral("NM_DELEGADO")).SetConteudo(QStringLiteral("Delegado da Receita"));
        nc->GetCampo(QStringLiteral("VR_MULTA")).SetComoDecimal(165.74);
        fechar(*nc, false);
    }
    fechar(*novo(QStringLiteral("TC")), true);
    return linhas;
}

} // namespace arquivos_teste
