#pragma once
// The declaration file, last year's declaration file and the delivery receipt: their lines,
// the trailer with the record counts, the chained hash, the header bound to the file name, the
// receipt part of a delivered file, and every check that makes them tamper-evident.

#include "delivery/registro_vesk.h"

class IdDeclaracao;

class DocumentoAjusteTXT : public DocumentoTXT
{
  public:
    DocumentoAjusteTXT(int tipoDocumento, Progresso progresso, const QString& caminho);

    // Every record but the header gets its control; an optional record without content gives
    // no line.
    QStringList GerarLinhas(ListaRegistros registros) override;
    // Controls are checked record by record, except the header's and those of last year's
    // file and of the receipt.
    ListaRegistros CriarRegistros(const QStringList& linhas, int tipoDocumento,
                                  const QString& tipoRegistro) override;

    // Writing, in the order the declaration-file repository calls them.
    void AdicionarRegistros(ListaRegistros registros);
    void ContarRegistros(const QString& tipoRegistro, int quantidade);
    void AdicionarTrailer(const QString& cpf);
    // A new T9 with every counter at zero, for records generated anew.
    void ReiniciarTrailer();
    static QString CalcularCRCEncadeado(const QString& texto, QString& semente);
    // Chained over every line after the header, each whole.
    QString CalcularHash() const;
    void SetNumeroRecibo(const QString& numero);
    // NR_HASH and the header's control, bound to the file's name and extension.
    void GravarHeader(const QString& hash);
    // HR, DR and R9, chained from the file hash and appended as built.
    void AdicionarRecibo(ListaRegistros recibo, const QString& hash);

    // Checks; each raises EInvalido with its message at the first failure.
    void ValidarControles() const;
    // Whether a record line's last ten characters are the control of the rest, normalised.
    static bool ControleConfere(const QString& linha);
    void ValidarHeader(const IdDeclaracao& id) const;
    void ValidarHeaderExercicioAnterior(const IdDeclaracao& id, bool exigeControleHeader) const;
    void ValidarRecibo(const IdDeclaracao& id) const;

    const TRegistroVeskTXT& Trailer() const { return *trailer_; }

  private:
    std::unique_ptr<TRegistroVeskTXT> LerHeader() const;
    void ValidarHeaderComo(const IdDeclaracao& id, bool controle) const;
    QString PrefixoNomeArquivo(bool maiusculas) const;
    void SubstituirPrimeiraLinha(const QString& linha);

    std::unique_ptr<TRegistroVeskTXT> trailer_;
};
