#pragma once
// The window of the program's file dialog: the places, the folder's list, the name and the kind, as a
// file dialog shows them, on the folder tree of modelo_pastas.h. Qt's own file dialog asks the system
// for what it shows on its window's thread and on a thread it waits for when it closes, keeps a
// folder of its own from one run to the next and opens every file it lists to guess its kind: a
// folder that does not answer held it, and the program with it. Here a folder is listed on a helper
// under the bounded question, one that does not answer is said so in the window, which stays usable,
// a file's kind comes from its name, and the only folder remembered is the program's own choice.
//
// It behaves as a file dialog does in every form, the name field shown or hidden: the look-in box
// takes a typed folder, and the dialog opens with the focus where a path can be typed; Enter on a
// folder of the list or of the places opens it, Backspace there and Alt+Up go up; a click on a
// heading sorts by it, folders first. What a selection wrote in the name field goes when the user
// goes elsewhere, so that the folder chosen with nothing selected is the one shown.

#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "ui/widgets/modelo_pastas.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QSortFilterProxyModel;
class QToolButton;
class QTreeView;

class TJanelaArquivoVesk : public QDialog
{
  public:
    enum class Modo { Arquivo, Arquivos, Pasta };
    struct Filtro {
        QString descricao;
        // Wildcards, matched against the whole name without regard to case.
        QStringList mascaras;
    };

    TJanelaArquivoVesk(QWidget* dono, Modo modo);

    void DefinirFiltros(const std::vector<Filtro>& filtros);
    void DefinirLegendaOk(const QString& legenda);
    // The name field's text, as if typed.
    void DefinirNome(const QString& nome);

    // Shows the folder at `pasta` (an empty path: the computer), listing it anew.
    void IrPara(const QString& pasta);
    QString PastaAtual() const { return atual_; }
    // What was chosen, once accepted: whole paths.
    QStringList Escolhidos() const { return escolhidos_; }

    ModeloPastas* Modelo() const { return modelo_; }
    QTreeView* Lista() const { return lista_; }

    // The names typed or selected are asked for (a folder opens, files are chosen); nothing else.
    void accept() override;

  protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

  private:
    void Montar();
    void Conectar();
    void IrParaSemHistorico(const QString& pasta);
    void IrParaDigitada();
    void Subir();
    void AtualizarLugares();
    void AtualizarAtalhos();
    void MarcarLugar();
    void SelecaoMudou();
    void Ativar(const QModelIndex& indice);
    void Respondeu(const QString& pasta, ModeloPastas::Situacao situacao);
    QStringList NomesDigitados() const;
    QString Absoluto(const QString& nome) const;
    bool ForaDaCodificacao(const QString& caminho) const;
    void Escolher(const QStringList& caminhos);

    Modo modo_;
    bool aberta_ = false;
    QString atual_;
    // What the last selection wrote in the name field.
    QString nomeDaSelecao_;
    QStringList escolhidos_;
    QStringList anteriores_, seguintes_;
    std::vector<Filtro> filtros_;
    ModeloPastas* modelo_ = nullptr;
    QSortFilterProxyModel* filtro_ = nullptr;
    QTreeView* lista_ = nullptr;
    QComboBox* lugares_ = nullptr;
    QComboBox* tipos_ = nullptr;
    QLineEdit* nome_ = nullptr;
    QLabel* aviso_ = nullptr;
    QListWidget* atalhos_ = nullptr;
    QToolButton* voltar_ = nullptr;
    QToolButton* avancar_ = nullptr;
    QToolButton* acima_ = nullptr;
};
