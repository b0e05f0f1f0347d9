/*
 * Fills a record's fields by name and compares and sorts records by them. The setters of Campos go
 * through Atribuir, which finds the field, lets the matching TCampoTXT setter check and store the
 * value, and rewords a refusal. The comparisons supply the negative, zero or positive results that
 * Ordenar expects.
 */
#include "delivery/campos_registro.h"

#include <QDate>
#include <algorithm>

#include "delivery/nomes_campos.h"
#include "model/excecoes.h"

namespace
{

// Sets one field; a value the field refuses stops the recording with a message that names the
// ficha and the field in the screens' words. An unfilled number keeps its own exception: the
// tolerant readers leave such a field empty.
template <class Atribuicao> void Atribuir(TRegistroTXT& r, const char* nome, Atribuicao&& atribuir)
{
    TCampoTXT& campo = r.GetCampo(QLatin1String(nome));
    try {
        atribuir(campo);
    } catch (const ENumericoNaoPreenchido&) {
        // This clause must stay ahead of the EInvalido one: Tolerante recognises a blank number by
        // this type.
        throw;
    } catch (const EInvalido& e) {
        throw EInvalido(nomes_campos::MensagemCampoRecusado(r, QLatin1String(nome), e.Mensagem()));
    }
}

} // namespace

namespace campos_txt
{

void Campos::Texto(const char* nome, const QString& valor)
{
    Atribuir(r, nome, [&](TCampoTXT& campo) { campo.SetConteudo(valor); });
}

void Campos::Dinheiro(const char* nome, double valor)
{
    Atribuir(r, nome, [&](TCampoTXT& campo) { campo.SetComoDecimal(valor); });
}

void Campos::Inteiro(const char* nome, qint64 valor)
{
    Atribuir(r, nome, [&](TCampoTXT& campo) { campo.SetComoInteiro(valor); });
}

void Campos::Data(const char* nome, const QDate& data)
{
    Atribuir(r, nome, [&](TCampoTXT& campo) { campo.SetComoData(data); });
}

void Campos::SimNao(const char* nome, bool valor)
{
    Atribuir(r, nome, [&](TCampoTXT& campo) { campo.SetComoBooleano(valor); });
}

void Campos::TriEstado(const char* nome, int valor)
{
    Atribuir(r, nome, [&](TCampoTXT& campo) { campo.SetComoSimNao(valor); });
}

void Campos::Tolerante(const char* nome, const QString& valor)
{
    // Only a blank number is let through. SetConteudo raises it before storing anything, so the
    // field keeps what it held.
    try {
        Texto(nome, valor);
    } catch (const ENumericoNaoPreenchido&) {
    }
}

qint64 Inteiro(const TRegistroTXT& r, const char* nome)
{
    return r.GetCampo(QLatin1String(nome)).GetComoInteiro();
}

int Comparar(qint64 a, qint64 b)
{
    // Compared rather than subtracted, as a difference could overflow or be cut to int.
    return a < b ? -1 : a > b ? 1 : 0;
}

int CompararTexto(const TRegistroTXT& a, const TRegistroTXT& b, const char* nome)
{
    // Compares the stored text, so "10" sorts before "9".
    const int r = QString::compare(a.GetCampo(QLatin1String(nome)).GetConteudo(),
                                   b.GetCampo(QLatin1String(nome)).GetConteudo(), Qt::CaseSensitive);
    return r < 0 ? -1 : r > 0 ? 1 : 0;
}

int CompararData(const TRegistroTXT& a, const TRegistroTXT& b, const char* nome)
{
    const QDate da = a.GetCampo(QLatin1String(nome)).GetComoData();
    const QDate db = b.GetCampo(QLatin1String(nome)).GetComoData();
    return da < db ? -1 : da > db ? 1 : 0;
}

void Ordenar(ListaRegistros& lista, int (*comparar)(const TRegistroTXT&, const TRegistroTXT&))
{
    // The strict < 0 matters: answering true for equal records would break the ordering
    // std::stable_sort requires.
    std::stable_sort(lista.begin(), lista.end(),
                     [comparar](const auto& a, const auto& b) { return comparar(*a, *b) < 0; });
}

} // namespace campos_txt
