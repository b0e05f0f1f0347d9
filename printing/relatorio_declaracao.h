#pragma once
// The declaration report: one open declaration, complete or simplified, one section per ficha
// under a framed page header, with the summary at the end. Everything is read through the
// facade; nothing is written back, except that reading the number of quotas normalises it in
// the open declaration, as the summary screens do.
//
// One object a print: create it, choose the paper, Imprimir, let it go.

#include "printing/destino_impressao.h"
#include "printing/papel.h"
#include "printing/relatorio.h"
#include "printing/sr_visible.h"

#include <QString>

#include <map>
#include <memory>

class IFachadaVesk;
class IdDeclaracao;
class Declaracao;
class IIteratorRendPJ;
class IIteratorDependentes;
class IIteratorPagamento;
class IIteratorBem;
class IIteratorDivida;
class ColecaoRendimentosPF;

class TfrImpressaoDeclaracao
{
  public:
    explicit TfrImpressaoDeclaracao(std::shared_ptr<IFachadaVesk> fachada);
    ~TfrImpressaoDeclaracao();
    TfrImpressaoDeclaracao(const TfrImpressaoDeclaracao&) = delete;
    TfrImpressaoDeclaracao& operator=(const TfrImpressaoDeclaracao&) = delete;

    // Letter (true) or A4, by the paper rule over the default printer's paper names.
    void DefinirPapel(bool carta);
    void DefinirPapel(bool carta, const QStringList& nomesDaImpressora);

    // The document of the declaration under the selection (none: every part of the model).
    Relatorio Montar(const std::shared_ptr<IdDeclaracao>& declaracao, const SrVisible* selecao);
    // Montar, then sends the document with the run, or alone when there is no run.
    void Imprimir(const std::shared_ptr<IdDeclaracao>& declaracao, const SrVisible* selecao,
                  ExecucaoImpressao* execucao = nullptr);

    static QString FormatarCEP(const QString& cep);

    // The number of quotas the summaries show: the stored number, unless the allowed maximum
    // is smaller. Normalises the stored number as the model does.
    static int QuantidadeQuotasResumo(Declaracao& declaracao);

  private:
    using Visiveis = std::map<QString, bool>;

    void ConfigurarArranjo(Visiveis& visiveis) const;
    void AplicarSelecao(Visiveis& visiveis, const SrVisible& selecao) const;
    void MostrarQuadrosSemDados(Visiveis& visiveis);
    Secao MontarSecao(const QString& nome);
    std::vector<LinhaRelatorio> CabecalhoPagina() const;

    Secao Identificacao();
    Secao RendJuridica(bool dependentes, bool simplificada);
    Secao RendFisica(bool dependentes);
    Secao Isentos();
    Secao Exclusiva();
    Secao ImpostoPago();
    Secao RendImpPagoSimpl(bool dependentes);
    Secao TransportesSimpl();
    Secao Dependentes();
    Secao Pagamentos();
    Secao Bens();
    Secao Dividas();
    Secao ConjugeComp();
    Secao ConjugeSimp();
    Secao Inventariante();
    Secao ResumoCompleta();
    Secao ResumoSimplificada();
    QString NomeDependentePagamento(const QString& codigo, int chave);

    std::shared_ptr<IFachadaVesk> fachada_;
    Papel papel_ = Papel::A4();
    std::shared_ptr<IdDeclaracao> id_;
    bool completa_ = true;

    // The lists fetched once before printing, so that every section reads the same snapshot.
    std::shared_ptr<IIteratorRendPJ> rendPJTitular_;
    std::shared_ptr<IIteratorRendPJ> rendPJDependentes_;
    ColecaoRendimentosPF* rendPFTitular_ = nullptr;
    ColecaoRendimentosPF* rendPFDependentes_ = nullptr;
    std::shared_ptr<IIteratorDependentes> dependentes_;
    std::shared_ptr<IIteratorPagamento> pagamentos_;
    std::shared_ptr<IIteratorBem> bens_;
    std::shared_ptr<IIteratorDivida> dividas_;
};
