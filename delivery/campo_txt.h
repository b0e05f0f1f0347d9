#pragma once
// One typed field of a fixed-width record (text, number, indicator or date) and its place in
// the line. The field keeps the value as stored and writes it in its width.

#include <QDate>
#include <QString>
#include <memory>

class TCampoTXT
{
  public:
    // The spec is a type letter (C, N, I or D, either case), the width and, for N, the
    // decimals after ",": "C60", "N10", "N13,2", "I".
    TCampoTXT(const QString& nome, const QString& spec);
    TCampoTXT(const QString& nome, bool chave, const QString& spec);

    const QString& GetNome() const { return nome_; }
    int GetTamanho() const { return tamanho_; }
    int GetDecimais() const { return decimais_; }
    QChar GetTipo() const { return tipo_; }
    bool EhChave() const { return chave_; }

    const QString& GetConteudo() const { return conteudo_; }
    void SetConteudo(const QString& valor);
    // The field exactly as it stands in the line.
    QString GetConteudoFormatado() const;

    void SetComoDecimal(double valor);
    double GetComoDecimal() const;
    void SetComoInteiro(qint64 valor);
    qint64 GetComoInteiro() const;
    void SetComoBooleano(bool valor);
    bool GetComoBooleano() const;
    // 0 no, 1 yes, anything else unanswered; read back as 0, 1 or -1.
    void SetComoSimNao(int valor);
    int GetComoSimNao() const;
    // An unfilled date (the null date or earlier) is stored as blanks and reads back as null.
    void SetComoData(const QDate& data);
    QDate GetComoData() const;

    bool TemConteudo() const;

  private:
    void LerSpec(const QString& spec);
    QString DigitosEscritos() const;

    QString nome_;
    int tamanho_ = 0;
    int decimais_ = 0;
    QChar tipo_;
    QString conteudo_;
    bool chave_ = false;
};

// A field placed in the line, from column 0.
class TCampoReg
{
  public:
    TCampoReg(const QString& nome, const QString& spec) : campo_(nome, spec) {}
    TCampoReg(const QString& nome, bool chave, const QString& spec) : campo_(nome, chave, spec) {}

    TCampoTXT& GetCampo() { return campo_; }
    const TCampoTXT& GetCampo() const { return campo_; }
    int GetPosicao() const { return posicao_; }
    void SetPosicao(int posicao) { posicao_ = posicao; }
    int GetPosicaoFinal() const { return posicao_ + campo_.GetTamanho() - 1; }

  private:
    TCampoTXT campo_;
    int posicao_ = 0;
};
