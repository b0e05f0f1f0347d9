/*
 * Computes the tax for a taxpayer who left the country during the year, and checks, saves and
 * loads what such a declaration adds to the complete one. The two stored dates give a number of
 * months, and that number stretches the brackets and deductions of the tax table. When pendencies
 * are listed, the same dates are turned into text and passed through the checks meant for typed
 * input, which refuse by throwing. Those checks also remember the year of the last date seen, so
 * what one call compares depends on earlier calls.
 */
#include "model/declaracao_saida.h"

namespace
{

double Trunc2Saida(double valor)
{
    return TClasseStr::TruncarValor(valor);
}

const QString kFichaSaida = QStringLiteral("Saída");
// Used both when the date is not filled in and when the pendency is written, so a "Data inválida"
// thrown as EDataNaoResidente also reaches the list under this text.
const QString kMensagemNaoResidente =
    QStringLiteral("Data da caracterização da condição de não-residente em branco ou  inválida.");

QString ComoTexto(const QDate& data)
{
    // Upper-case MM is the month in Qt formats. An invalid date gives an empty text.
    return data.toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

// ---------------------------------------------------------------------------------------
// Procurator

QString Procurador::GetCPF() const
{
    return cpf_.size() == 11 ? TClasseStr::PontuarCPFCNPJ(cpf_) : cpf_;
}

void Procurador::SetCPF(const QString& cpf)
{
    cpf_ = TClasseStr::RetirarPontuacao(cpf);
}

// ---------------------------------------------------------------------------------------
// Tax scaled to the months of residence

int DeclaracaoSaida::ContarMesesResidencia() const
{
    // A date outside 2006 does not shorten the year: someone resident since 1990 counts from
    // January.
    const QDate residente = dataResidente_.isValid() && dataResidente_.year() == AnoSaida
                                ? dataResidente_
                                : QDate(AnoSaida, 1, 1);
    const QDate naoResidente = dataNaoResidente_.isValid() && dataNaoResidente_.year() == AnoSaida
                                   ? dataNaoResidente_
                                   : QDate(AnoSaida, 12, 31);
    // Both end months count whole: 10 March to 5 September gives 9 - 3 + 1 = 7. Reversed dates,
    // such as October to March, give -6 and are raised to 1 below.
    const int meses = naoResidente.month() - residente.month() + 1;
    return meses < 1 ? 1 : meses;
}

double DeclaracaoSaida::CalcularImposto(double base)
{
    const int meses = ContarMesesResidencia();
    // The limits grow with the months. For 7 months, income up to 8148.00 pays nothing and the 15%
    // bracket ends at 16282.00; a base of 10000.00 pays 1500.00 - 1222.20 = 277.80.
    if (base <= 1164.00 * meses)
        return 0;
    // More than 11 means the full 12 months, where the annual deduction constants replace the
    // monthly ones multiplied out.
    if (base <= 2326.00 * meses)
        return Trunc2Saida(base * 0.15 - (meses > 11 ? ParcelaDeduzir15Anual : 174.60 * meses));
    return Trunc2Saida(base * 0.275 - (meses > 11 ? ParcelaDeduzir275Anual : 465.35 * meses));
}

// ---------------------------------------------------------------------------------------
// Date checks

void DeclaracaoSaida::ValidarAnoSaida(const QString& texto)
{
    const QDate data = TClasseStr::ConverterTextoEmData(texto);
    // Text that is no date passes here without an error, so ValidarData rejects it beforehand.
    if (data.isValid() && data.year() < AnoSaida)
        throw EDataDiferenteExercicio(QStringLiteral("Data inválida. Este programa se destina exclusivamente "
                                                     "a saída definitiva do país ocorrida em 2006"));
}

void DeclaracaoSaida::ValidarOrdemDatas() const
{
    // Both dates must be filled in before they are compared, and equal dates pass.
    if (Validador::EhDataPreenchida(dataResidente_) && Validador::EhDataPreenchida(dataNaoResidente_) &&
        dataResidente_ > dataNaoResidente_)
        throw EDataPosteriorSaida(QStringLiteral("A data da caracterização da condição de residente no país "
                                                 "deve ser anterior à data da condição de "
                                                 "não-residente"));
}

// The general date check stops at the base year, and these dates lie in the year after it:
// here the text must be a real date no later than the year of departure, and ValidarAnoSaida
// keeps it from being earlier.
template <class Excecao>
void DeclaracaoSaida::ValidarData(const QDate& data, const QString& texto, int& anoLembrado)
{
    // Stored before anything can throw, so even a refused date updates the year. The parameter
    // refers to one of the two members tested below, which therefore already see the new value.
    anoLembrado = data.year();
    const QDate digitada = TClasseStr::ConverterTextoEmData(texto);
    if (!digitada.isValid() || digitada.year() > AnoSaida)
        throw Excecao(QStringLiteral("Data inválida"));
    ValidarAnoSaida(texto);
    // The text decides validity and year, but the order is judged on the stored dates, so the
    // setters must have run first.
    if (anoNaoResidente_ == AnoSaida && anoResidente_ == AnoSaida)
        ValidarOrdemDatas();
}

void DeclaracaoSaida::ValidarDataNaoResidente(const QString& texto)
{
    if (!Validador::EhDataPreenchida(dataNaoResidente_))
        throw EDataNaoResidente(kMensagemNaoResidente);
    ValidarData<EDataNaoResidente>(dataNaoResidente_, texto, anoNaoResidente_);
}

void DeclaracaoSaida::ValidarDataResidente(const QString& texto)
{
    // An empty date is accepted here, while ValidarDataNaoResidente refuses one.
    if (Validador::EhDataPreenchida(dataResidente_))
        ValidarData<EDataResidente>(dataResidente_, texto, anoResidente_);
}

// ---------------------------------------------------------------------------------------
// Pendencies, save and load

Procurador* DeclaracaoSaida::ObterProcurador()
{
    return procuradores_ ? procuradores_->Recuperar(GetIdDeclaracao()) : nullptr;
}

void DeclaracaoSaida::VerificarPendenciaDataNaoResidente(ListaPendencias& lista)
{
    const QString campo = QStringLiteral("Data da caracterização da condição de não-residente");
    // Handlers are tried from top to bottom, so the general one has to stay last.
    try {
        ValidarDataNaoResidente(ComoTexto(dataNaoResidente_));
    } catch (const EDataPosteriorSaida&) {
        lista.push_back(Pendencia::Create(
            true, 0,
            QStringLiteral(
                "A data da caracterização da condição de não-residente no país deve ser posterior à data "
                "da condição de residente"),
            campo, kFichaSaida));
    } catch (const EDataNaoResidente&) {
        lista.push_back(Pendencia::Create(true, 0, kMensagemNaoResidente, campo, kFichaSaida));
    } catch (const Evesk& e) {
        // A departure before 2006: reported, not allowed to break off the whole list.
        lista.push_back(Pendencia::CreateExcecao(&e, 0, campo, kFichaSaida));
    }
}

void DeclaracaoSaida::VerificarPendencias(ListaPendencias& lista)
{
    DeclaracaoCompleta::VerificarPendencias(lista);
    // On a new object the other year is still 0 during this first check, so the order of the dates
    // is compared in the second.
    VerificarPendenciaDataNaoResidente(lista);
    VerificarPendencia(lista, 0, QStringLiteral("Data da caracterização da condição de residente no país"),
                       kFichaSaida, [&] { ValidarDataResidente(ComoTexto(dataResidente_)); });
}

void DeclaracaoSaida::Salvar()
{
    DeclaracaoCompleta::Salvar();
    if (procuradores_)
        procuradores_->Salvar(GetIdDeclaracao());
}

void DeclaracaoSaida::Recuperar()
{
    DeclaracaoCompleta::Recuperar();
    // The returned pointer is dropped because the record stays with the repository;
    // ObterProcurador hands it out again on request.
    ObterProcurador();
}
