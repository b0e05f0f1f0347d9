#pragma once
// Reading a declaration file into the store, one file at a time: this year's declaration files and
// backup copies (restore) and last year's delivered files and copies (last year's import). The
// repository of the file being handled is kept between asking its identity and importing it.

#include <QString>
#include <memory>

class IdDeclaracao;
class RepositorioDeclaracaoCentralTXT;

class IImportacao
{
  public:
    virtual ~IImportacao() = default;
    // Last year's file into this year's declaration `id` (its receipt number only when the
    // receipt was found good, see SetSemRecibo).
    virtual void ImportarExercicioAnterior(const QString& arquivo, std::shared_ptr<IdDeclaracao> id) = 0;
    // The identity last year's header gives, the header checked.
    virtual std::shared_ptr<IdDeclaracao> ObterIdDeclaracaoExercicioAnterior(const QString& arquivo) = 0;
    // This year's file becomes the stored declaration `id`.
    virtual void ImportarDeclaracao(const QString& arquivo, std::shared_ptr<IdDeclaracao> id) = 0;
    virtual std::shared_ptr<IdDeclaracao> ObterIdDeclaracao(const QString& arquivo) = 0;
    virtual void LiberarRepositorio() = 0;
    // Set before each import of last year's file: true when its receipt is missing or bad.
    virtual void SetSemRecibo(bool semRecibo) = 0;
    // Whether the receipt beside last year's file is good for it (ImportacaoExercicioAnterior::
    // ReciboValido); an importer that holds the file read and checked answers from it.
    virtual bool ReciboValidoExercicioAnterior(const QString& arquivo);

    // Every check the import of the file makes before it changes the store (no store change).
    virtual void VerificarDeclaracao(const QString& arquivo, const IdDeclaracao& id) = 0;
    virtual void VerificarExercicioAnterior(const QString& arquivo, const IdDeclaracao& id) = 0;
};

class ImportadorTXT : public IImportacao
{
  public:
    ImportadorTXT();
    ~ImportadorTXT() override;

    void ImportarExercicioAnterior(const QString& arquivo, std::shared_ptr<IdDeclaracao> id) override;
    std::shared_ptr<IdDeclaracao> ObterIdDeclaracaoExercicioAnterior(const QString& arquivo) override;
    void ImportarDeclaracao(const QString& arquivo, std::shared_ptr<IdDeclaracao> id) override;
    std::shared_ptr<IdDeclaracao> ObterIdDeclaracao(const QString& arquivo) override;
    void LiberarRepositorio() override;
    void SetSemRecibo(bool semRecibo) override { semRecibo_ = semRecibo; }
    bool ReciboValidoExercicioAnterior(const QString& arquivo) override;
    void VerificarDeclaracao(const QString& arquivo, const IdDeclaracao& id) override;
    void VerificarExercicioAnterior(const QString& arquivo, const IdDeclaracao& id) override;

  private:
    RepositorioDeclaracaoCentralTXT& Repositorio(const QString& arquivo, int tipoDocumento);

    std::unique_ptr<RepositorioDeclaracaoCentralTXT> repositorio_;
    bool semRecibo_ = false;
};
