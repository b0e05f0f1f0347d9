#pragma once
// Starting this year's declaration from last year's: the question asked by the new-declaration
// dialog and the main window's import command, and the import of the files the user chooses.

#include <QDialog>
#include <memory>

#include "model/msg_erro.h"

class IdDeclaracao;
class QPushButton;

class TfrImpExercAnterior : public QDialog
{
  public:
    explicit TfrImpExercAnterior(QWidget* dono = nullptr);

    // True for "&Sim", false for "&Não"; any other close is the silent cancellation. Goes
    // through the installed message shower, which shows this dialog when it is the program's own.
    static bool Perguntar(QWidget* dono = nullptr);
    static TPedidoDialogo Pedido();
    bool Executar();

    static constexpr int ContextoAjuda = 11506;
    static inline const QString kTitulo =
        QStringLiteral("Importação de dados da declaração do exercício de 2005");
};

class ImportaExercicioAnterior
{
  public:
    ImportaExercicioAnterior() = delete;

    // Lets the user choose last year's files and imports each. With `anunciar` (the main window)
    // the success is told; without (the new-declaration dialog) one file imported gives its
    // declaration back. Null when nothing is to be opened.
    static std::shared_ptr<IdDeclaracao> Importar(bool anunciar, QWidget* dono = nullptr);

    // The folder offered first: the last one chosen for this (kept in the settings), else home.
    static QString PastaInicial();
    static inline const QString kSecaoPasta = QStringLiteral("DirExercicioAnterior");

    static inline const QString kAvisoPasta = QStringLiteral(
        "No quadro que será apresentado após clicar no botão OK, são relacionadas as declarações de VESK2005 "
        "encontradas neste computador na pasta padrão do VESK e transmitidas. Selecione as declarações cujos "
        "dados deseja recuperar e clique no botão Importar.\n\nATENÇÃO: O programa também permite importação "
        "de outras pastas inclusive da cópia de segurança. Nesse caso, selecione no próximo quadro, opção "
        "Procurar em, a unidade/pasta em que estão os arquivos que devem ser importados.");
    // The end of an import of several files where not all were imported: the files imported, then
    // each file not imported with the reason.
    static inline const QString kImportacaoParcial =
        QStringLiteral("A importação de declarações não foi completa.%lImportadas:%l%s%lNão importadas:%l%s");
    static inline const QString kMesmoCpf = QStringLiteral(
        "Você selecionou duas declarações para o mesmo CPF, uma original e outra retificadora, e tem duas "
        "alternativas: \n\n1)Cancelar, desmarcar a declaração original e manter a retificadora, por ser a "
        "última entregue (recomendável); \n  OU \n2)Ignorar o aviso. Nesse caso, o programa importará a 1ª "
        "declaração e logo em seguida, na 2ª importação para  o mesmo CPF, verificará que já existe "
        "declaração "
        "na base. O aplicativo perguntará se deseja sobrepor os  dados. O risco dessa opção é a declaração "
        "original ser a segunda e não ser recuperado o dado mais atualizado.");
};
