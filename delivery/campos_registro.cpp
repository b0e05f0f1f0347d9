#include "delivery/campos_registro.h"

#include <QDate>
#include <algorithm>

#include "model/excecoes.h"

namespace campos_txt
{

void Campos::Texto(const char* nome, const QString& valor)
{
    r.GetCampo(QLatin1String(nome)).SetConteudo(valor);
}

void Campos::Dinheiro(const char* nome, double valor)
{
    r.GetCampo(QLatin1String(nome)).SetComoDecimal(valor);
}

void Campos::Inteiro(const char* nome, qint64 valor)
{
    r.GetCampo(QLatin1String(nome)).SetComoInteiro(valor);
}

void Campos::Data(const char* nome, const QDate& data)
{
    r.GetCampo(QLatin1String(nome)).SetComoData(data);
}

void Campos::SimNao(const char* nome, bool valor)
{
    r.GetCampo(QLatin1String(nome)).SetComoBooleano(valor);
}

void Campos::TriEstado(const char* nome, int valor)
{
    r.GetCampo(QLatin1String(nome)).SetComoSimNao(valor);
}

void Campos::Tolerante(const char* nome, const QString& valor)
{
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
    return a < b ? -1 : a > b ? 1 : 0;
}

int CompararTexto(const TRegistroTXT& a, const TRegistroTXT& b, const char* nome)
{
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
    std::stable_sort(lista.begin(), lista.end(),
                     [comparar](const auto& a, const auto& b) { return comparar(*a, *b) < 0; });
}

} // namespace campos_txt
