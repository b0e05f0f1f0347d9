#include "ui/fichas/base/resumo_comum.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "model/contribuinte.h"
#include "model/declaracao.h"
#include "model/endereco.h"
#include "model/formatador.h"
#include "persistence/i_fachada_vesk.h"
#include "ui/widgets/bevel_label.h"
#include "ui/widgets/grid_box.h"

void EscreverValor(TBevelLabel* rotulo, double valor)
{
    rotulo->BLabel()->setText(Formatador::FormatarValor(valor));
}

TBevelLabel* NovoValorResumo(QWidget* pai, const char* nome)
{
    auto* valor = new TBevelLabel(pai);
    valor->setObjectName(QString::fromLatin1(nome));
    valor->setMinimumWidth(121);
    valor->setFixedHeight(24);
    valor->BLabel()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    valor->BLabel()->setText(QStringLiteral("0,00"));
    return valor;
}

TMontadorResumo::TMontadorResumo(QWidget* pai, QGridLayout* grade, int coluna)
    : pai_(pai), grade_(grade), coluna_(coluna)
{
}

QLabel* TMontadorResumo::Secao(const QString& legenda)
{
    auto* secao = new QLabel(legenda, pai_);
    QFont fonte = secao->font();
    fonte.setBold(true);
    secao->setFont(fonte);
    grade_->addWidget(secao, linha_++, coluna_, 1, 2);
    return secao;
}

TBevelLabel* TMontadorResumo::Linha(const char* controle, const QString& legenda, const char* nomeLegenda)
{
    ultimaLegenda_ = new QLabel(legenda, pai_);
    ultimaLegenda_->setWordWrap(true);
    if (nomeLegenda)
        ultimaLegenda_->setObjectName(QString::fromLatin1(nomeLegenda));
    TBevelLabel* valor = NovoValorResumo(pai_, controle);
    ultimaLegenda_->setBuddy(valor);
    grade_->addWidget(ultimaLegenda_, linha_, coluna_);
    grade_->addWidget(valor, linha_++, coluna_ + 1);
    return valor;
}

void TMontadorResumo::Adicionar(QWidget* widget)
{
    grade_->addWidget(widget, linha_++, coluna_, 1, 2);
}

void TMontadorResumo::Adicionar(QLayout* layout)
{
    grade_->addLayout(layout, linha_++, coluna_, 1, 2);
}

void TMontadorResumo::Espaco()
{
    grade_->setRowMinimumHeight(linha_++, 8);
}

// ---------------------------------------------------------------------------------------------

void TControlesBancarios::ParaCada(const std::function<void(QWidget*)>& acao) const
{
    for (QWidget* controle :
         {static_cast<QWidget*>(banco), static_cast<QWidget*>(agencia), static_cast<QWidget*>(dvAgencia),
          static_cast<QWidget*>(conta), static_cast<QWidget*>(dvConta)})
        if (controle)
            acao(controle);
}

void TControlesBancarios::Habilitar(bool habilitar) const
{
    ParaCada([habilitar](QWidget* controle) { controle->setEnabled(habilitar); });
}

void TControlesBancarios::Escrever(const InformacoesBancarias& informacoes) const
{
    banco->setText(informacoes.GetCodigoBanco());
    agencia->setText(informacoes.GetCodigoAgencia());
    dvAgencia->setText(informacoes.GetDVAgencia());
    conta->setText(informacoes.GetContaCorrente());
    dvConta->setText(informacoes.GetDVContaCorrente());
}

void TControlesBancarios::Ler(InformacoesBancarias& informacoes) const
{
    informacoes.SetCodigoBanco(banco->text());
    informacoes.SetCodigoAgencia(agencia->text());
    informacoes.SetDVAgencia(dvAgencia->text());
    informacoes.SetContaCorrente(conta->text());
    informacoes.SetDVContaCorrente(dvConta->text());
}

TControlesBancarios CriarControlesBancarios(QWidget* pai, QGridLayout* grade, int linha,
                                            const TDefinicaoBancaria& definicao)
{
    TControlesBancarios controles;
    auto novoCampo = [pai](const char* nome, int tamanho) {
        auto* campo = new QLineEdit(pai);
        campo->setObjectName(QString::fromLatin1(nome));
        campo->setMaxLength(tamanho);
        return campo;
    };
    controles.banco = new TGridBox(pai);
    controles.banco->setObjectName(QStringLiteral("gbBancos"));
    controles.banco->setMaxLength(3);
    controles.agencia = novoCampo(definicao.agencia, 5);
    controles.dvAgencia = novoCampo(definicao.dvAgencia, 1);
    controles.conta = novoCampo(definicao.conta, 13);
    controles.dvConta = novoCampo(definicao.dvConta, 2);
    controles.dvAgencia->setMaximumWidth(30);
    controles.dvConta->setMaximumWidth(40);
    auto rotulo = [pai, grade](const QString& legenda, QWidget* controle, int linhaGrade, int coluna) {
        if (legenda.isEmpty())
            return;
        auto* texto = new QLabel(legenda, pai);
        texto->setBuddy(controle);
        grade->addWidget(texto, linhaGrade, coluna);
    };
    rotulo(definicao.legendaBanco, controles.banco, linha, 0);
    grade->addWidget(controles.banco, linha, 1, 1, 3);
    rotulo(definicao.legendaAgencia, controles.agencia, linha + 1, 0);
    grade->addWidget(controles.agencia, linha + 1, 1);
    rotulo(definicao.legendaDVAgencia, controles.dvAgencia, linha + 1, 2);
    grade->addWidget(controles.dvAgencia, linha + 1, 3);
    rotulo(definicao.legendaConta, controles.conta, linha + 2, 0);
    grade->addWidget(controles.conta, linha + 2, 1);
    rotulo(definicao.legendaDVConta, controles.dvConta, linha + 2, 2);
    grade->addWidget(controles.dvConta, linha + 2, 3);
    return controles;
}

bool AplicarRegraBancaria(IFachadaVesk& fachada, const IdDeclaracao& id, InformacoesBancarias& informacoes,
                          double restituir, const TControlesBancarios& controles)
{
    bool exterior = false;
    if (restituir > 0) {
        const Contribuinte* contribuinte = fachada.RecuperarContribuinte(id);
        exterior = contribuinte && contribuinte->GetEndereco() &&
                   contribuinte->GetEndereco()->GetTipoEndereco() == 1;
        controles.Habilitar(!exterior);
        if (exterior) {
            informacoes.Limpar();
            informacoes.SetCodigoBanco(kBancoExterior);
            informacoes.SetCodigoAgencia(kAgenciaExterior);
            informacoes.SetDVAgencia(kDVAgenciaExterior);
        }
    } else {
        controles.Habilitar(false);
        informacoes.Limpar();
    }
    // The fixed agency a former address abroad left behind goes once the address is in Brazil;
    // an account typed at that agency is the taxpayer's own and stays.
    if (!exterior && informacoes.GetCodigoBanco() == kBancoExterior &&
        informacoes.GetCodigoAgencia() == kAgenciaExterior && informacoes.GetContaCorrente().isEmpty())
        informacoes.Limpar();
    return exterior;
}

GuardadoDoResumo GuardadoDoResumo::Da(const Declaracao& declaracao)
{
    GuardadoDoResumo guardado;
    if (const InformacoesBancarias* bancarias = declaracao.GetInformacoesBancarias())
        guardado.bancarias = *bancarias;
    guardado.quotas = declaracao.GetNumeroQuotas();
    return guardado;
}
