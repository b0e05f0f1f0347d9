#pragma once
// The declaration in text mode: every part of the declaration, whole or by parts, written
// line by line through the text printer (ImpTexto), in the columns of a character printer.
//
// One object a print, made and freed by Imprimir. The sections are split over four units:
// the order of the parts and the personal sections (impressao_declaracao_txt.cpp), income and
// tax (..._rendimentos.cpp), the summaries (..._resumos.cpp), rural activity and variable
// income (..._rural.cpp).

#include <QString>
#include <QStringList>

#include <memory>

class ExecucaoImpressao;
class IFachadaVesk;
class IdDeclaracao;
class ImpTexto;
class SrVisible;

class ImpressaoDeclaracaoTXT
{
  public:
    // Prints the declaration. The port text is not used (the port is the printer's own);
    // the accent text is the printer's accent mode. No selection prints every part of the
    // declaration's model. With no printer port the pages join the run `execucao`, when there
    // is one.
    static void Imprimir(const std::shared_ptr<IdDeclaracao>& declaracao, const SrVisible* selecao,
                         const QString& porta, const QString& acento, ExecucaoImpressao* execucao = nullptr);
    // The same, with the facade given (the run's facade otherwise).
    static void Imprimir(const std::shared_ptr<IFachadaVesk>& fachada,
                         const std::shared_ptr<IdDeclaracao>& declaracao, const SrVisible* selecao,
                         const QString& acento, ExecucaoImpressao* execucao = nullptr);

    // Blanks appended until the text is at least `largura` long.
    static QString CompletarBrancos(int largura, const QString& texto);
    static QString FormatarCEP(const QString& cep);
    QString ObterNomePais(int codigo);

  private:
    ImpressaoDeclaracaoTXT(IFachadaVesk& fachada, ImpTexto& impressora,
                           const std::shared_ptr<IdDeclaracao>& declaracao);

    void ImprimirPartes(const SrVisible* selecao);

    // Line forms.
    void Texto(const QString& texto);
    void Branco();
    void Separador();
    void Tracejado();
    void Preenchida(const QString& legenda, const QString& valor, int largura = 55);
    void Quantia(const QString& legenda, double valor, int largura = 55);
    void QuantiaResumo(const QString& legenda, double valor);
    void Juntar(const QString& legenda, const QString& valor);
    // A caption of several lines: text lines, the last one carrying the amount.
    void Quantias(const QStringList& legendas, double valor);
    void QuantiasResumo(const QStringList& legendas, double valor);

    // Personal sections.
    void ImprimirCabecalho();
    void ImprimirIdentificacao();
    void ImprimirDependentes();
    void ImprimirPagamentos();
    void ImprimirBens();
    void ImprimirDividas();
    void ImprimirConjuge();
    void ImprimirEspolio();

    // Income and tax.
    void ImprimirRendJuridica(bool completa, bool dependentes);
    void ImprimirRendFisica(bool dependentes);
    void ImprimirIsentos();
    void ImprimirExclusiva();
    void ImprimirImpostoPago();
    void ImprimirRendImpPago(bool dependentes);
    void ImprimirTransportes();

    // Summaries.
    void ImprimirResumoCompleta();
    void ImprimirResumoSimplificada();

    // Rural activity and variable income.
    void ImprimirAtividadeRural(bool exterior);
    void ImprimirImovelAtividadeRural(bool exterior);
    void ImprimirReceitasDespesasBrasil();
    void ImprimirReceitasDespesasExterior();
    void ImprimirApuracaoAtividadeRural(bool exterior);
    void ImprimirRebanhoAtividadeRural(bool exterior);
    void ImprimirBensAtividadeRural(bool exterior);
    void ImprimirDividasAtividadeRural(bool exterior);
    void ImprimirRendaVariavel();

    IFachadaVesk& f_;
    ImpTexto& t_;
    std::shared_ptr<IdDeclaracao> id_;
};
