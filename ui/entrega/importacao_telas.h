#pragma once
// The import screens: an introduction dialog that explains the import and offers "&Seleção",
// and a selection dialog where the user picks the unit, the folder and the files.

#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "delivery/sondagem_pasta.h"
#include "model/id_declaracao.h"

class QComboBox;
class ModeloPastas;
class QLabel;
class QListWidget;
class QPushButton;
class QTreeView;

class TFMImportacaoTelaInicialGenerica : public QDialog
{
  public:
    struct Textos {
        QString titulo, cabecalho, explicativo, botaoSelecao, botaoFechar, botaoAjuda;
        int contextoAjuda = 0;
    };
    TFMImportacaoTelaInicialGenerica(const Textos& textos, std::function<void()> selecao,
                                     QWidget* pai = nullptr);

    QPushButton* BotaoSelecao() const { return bbSelecao_; }

  private:
    QPushButton* bbSelecao_;
};

class TFMImportacaoTelaSelecaoGenerica : public QDialog
{
  public:
    struct Definicao {
        QString titulo, cabecalho, semArquivos;
        int contextoAjuda = 0;
        // File names offered (compared without regard to case), in mask order.
        QStringList nomes;
        // Asks whether a file may replace what the declaration holds; false when the user declined
        // it. None: no question.
        std::function<bool(const QString& nome)> confirmar;
        // Reads and checks a whole file, changing nothing; raises on a damaged one.
        std::function<void(const QString& caminho)> verificar;
        // Imports a checked file as one change of the store. Raises on failure, the change undone
        // and the open declaration forgotten by the facade.
        std::function<void(const QString& caminho, const QString& nome)> importar;
        QString sucesso;
        bool importarHabilitadoNoInicio = true;
    };
    explicit TFMImportacaoTelaSelecaoGenerica(Definicao definicao, QWidget* pai = nullptr);

    // The folder whose matching files are listed, once it answered (a folder that does not is told).
    void SetPasta(const QString& pasta);
    QString Pasta() const { return pasta_; }
    QListWidget* Arquivos() const { return FileListBox_; }
    QPushButton* BotaoImportar() const { return bbImportar_; }
    QLabel* PainelSemArquivos() const { return lbPanel_; }
    // An import failed after the file passed its check: its change was undone and the facade
    // forgot the open declaration, which whoever shows it must open again.
    bool AlteracaoDesfeita() const { return alteracaoDesfeita_; }

    void bbImportarClick();

  private:
    // What the dialog lists of a folder: whether it is ready to be read (a unit's readiness) and the
    // files the masks name there, by name.
    struct LugarLido {
        bool pronto = false;
        QStringList arquivos;
    };

    void DriveComboBoxChange(int indice);
    // The folder picked, read on a helper within the bounded waits (the window drawn meanwhile, but
    // for EsperaDaJanela::Parada); one that does not answer is told, and the places go back to the
    // folder listed.
    std::optional<LugarLido> LerPasta(const QString& pasta,
                                      EsperaDaJanela espera = EsperaDaJanela::Desenhando);
    static LugarLido LerLugar(const QString& pasta, const QStringList& nomes);
    // The tree and the unit list name the folder listed.
    void MostrarListado();
    // The unit list's entry for `pasta`: the unit whose folder holds it or, when none does, an entry
    // naming the folder itself.
    int IndiceDoLugar(const QString& pasta);
    // The tree's current folder, moved without taking it as the user's pick.
    void MostrarNaArvore(const QString& pasta);
    // The folder becomes the one listed, with the files found there.
    void Listar(const QString& pasta, const QStringList& arquivos);
    // A folder chosen in the file dialog; empty when cancelled.
    QString EscolherPasta();
    void FileListBoxChange();

    Definicao definicao_;
    QString pasta_;
    QComboBox* DriveComboBox_;
    QTreeView* DirectoryListBox_;
    ModeloPastas* pastas_;
    QListWidget* FileListBox_;
    QLabel* lbPanel_;
    QPushButton* bbImportar_;
    QPushButton* bbRetorna_;
    bool alteracaoDesfeita_ = false;
    bool movendoArvore_ = false;
};

// The selection dialog of each import, ready to show (tests drive it directly).
std::unique_ptr<TFMImportacaoTelaSelecaoGenerica> CriarSelecaoGanhoCapital(const IdDeclaracao& id, int tipo);
std::unique_ptr<TFMImportacaoTelaSelecaoGenerica> CriarSelecaoCarneLeao(const IdDeclaracao& id);
std::unique_ptr<TFMImportacaoTelaSelecaoGenerica> CriarSelecaoAtividadeRural(const IdDeclaracao& id);
