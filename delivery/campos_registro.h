#pragma once
// What the writers of the declaration file's records share: the field setters in the words of
// their tables, the walk over a facade list, and the three-way comparisons of the sort keys.

#include <QString>
#include <memory>

#include "delivery/registro_txt.h"

namespace campos_txt
{

// Field setters: text, money, integer, date, S/N, tri-state.
struct Campos {
    TRegistroTXT& r;
    void Texto(const char* nome, const QString& valor);
    void Dinheiro(const char* nome, double valor);
    void Inteiro(const char* nome, qint64 valor);
    void Data(const char* nome, const QDate& data);
    void SimNao(const char* nome, bool valor);
    void TriEstado(const char* nome, int valor);
    // An unfilled code or amount leaves the field empty (written as zeros).
    void Tolerante(const char* nome, const QString& valor);
};

// A record of the declaration file of `tipo` carrying the taxpayer's CPF.
template <class Registro> std::unique_ptr<Registro> NovoComCpf(const char* tipo, const QString& cpf)
{
    auto registro = std::make_unique<Registro>(DocDeclaracao, QString::fromLatin1(tipo));
    registro->GetCampo(QStringLiteral("NR_CPF")).SetConteudo(cpf);
    return registro;
}

// Every item the facade's list holds, in its order.
template <class Iterador, class Acao> void ParaCada(const std::shared_ptr<Iterador>& itens, Acao&& acao)
{
    if (!itens)
        return;
    for (int i = 0; i < itens->Quantidade(); ++i)
        if (auto* item = itens->Obter(i))
            acao(*item);
}

// The field `nome` of a record read as an integer.
qint64 Inteiro(const TRegistroTXT& r, const char* nome);
// Three-way comparisons (-1, 0 or 1): of two integers, of the two records' field `nome`.
int Comparar(qint64 a, qint64 b);
int CompararTexto(const TRegistroTXT& a, const TRegistroTXT& b, const char* nome);
int CompararData(const TRegistroTXT& a, const TRegistroTXT& b, const char* nome);

// Sorts by `comparar`; records that compare equal keep their list order, so a write and read
// never reorder an item's lines.
void Ordenar(ListaRegistros& lista, int (*comparar)(const TRegistroTXT&, const TRegistroTXT&));

} // namespace campos_txt
