#pragma once
// The two side reports printed after (or instead of) the declaration: the rural-activity
// demonstrative of one group (Brazil or abroad) and the variable-income gains summary. Both
// only read the declaration through the facade; both print nothing, and say nothing, when
// they have nothing to show.

#include "printing/destino_impressao.h"
#include "printing/papel.h"
#include "printing/relatorio.h"

#include <memory>

class IFachadaVesk;
class IdDeclaracao;

class TfrImpressaoAtividadeRural
{
  public:
    explicit TfrImpressaoAtividadeRural(std::shared_ptr<IFachadaVesk> fachada) : fachada_(std::move(fachada))
    {
    }

    void DefinirPapel(bool carta);
    void DefinirPapel(bool carta, const QStringList& nomesDaImpressora);

    // An empty document when the group has no property.
    Relatorio Montar(const IdDeclaracao& declaracao, bool exterior);
    void Imprimir(const IdDeclaracao& declaracao, bool exterior, ExecucaoImpressao* execucao = nullptr);

    // The description of the first country whose code, read as a number, equals `codigo`.
    QString ObterNomePais(int codigo);

  private:
    Secao Imoveis();
    Secao ReceitasDespesasBrasil();
    Secao ReceitasDespesasExterior();
    Secao Apuracao();
    Secao Rebanho();
    Secao Bens();
    Secao Dividas();

    std::shared_ptr<IFachadaVesk> fachada_;
    Papel papel_ = Papel::A4();
    const IdDeclaracao* id_ = nullptr;
    bool exterior_ = false;
};

class TfrImpressaoRendaVariavel
{
  public:
    explicit TfrImpressaoRendaVariavel(std::shared_ptr<IFachadaVesk> fachada) : fachada_(std::move(fachada))
    {
    }

    void DefinirPapel(bool carta);
    void DefinirPapel(bool carta, const QStringList& nomesDaImpressora);

    // An empty document when no month is filled.
    Relatorio Montar(const IdDeclaracao& declaracao);
    void Imprimir(const IdDeclaracao& declaracao, ExecucaoImpressao* execucao = nullptr);

  private:
    Secao Mes(int mes);

    std::shared_ptr<IFachadaVesk> fachada_;
    Papel papel_ = Papel::A4();
    const IdDeclaracao* id_ = nullptr;
};
