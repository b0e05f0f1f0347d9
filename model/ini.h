#pragma once
// The program's settings over VESK2006.INI in the start folder. One shared instance per
// process: TIni::Create() hands it out; it is loaded when the first reference is made and
// released with the last one. Folders always end in "/" (a "\" written in the file is read
// as "/"). Preferences are read from the file at every get and written at every set; the file
// is read and parsed again only when stat(2) shows it changed since it was last read (another
// file in its place, its size or its times), so a change made by hand is seen at the next get
// or the next load. A file there that cannot be read (not a regular file, no permission) reads
// as empty and is never written over.

#include <QString>
#include <memory>

class TIni
{
    struct Chave {
    }; // only TIni builds instances

  public:
    explicit TIni(Chave);

    static std::shared_ptr<TIni> Create();
    // The folder whose VESK2006.INI is used and from which the default folders derive.
    // Captured from the current folder at first use unless set here. Setting it forgets
    // the shared instance, so the next Create() loads anew (holders keep the old one).
    static void DefinirPastaInicial(const QString& pasta);
    static QString PastaInicial();

    bool GetStatusExcecao() const { return statusExcecao_; }
    QString GetDirAplicacao() const { return dirAplicacao_; }
    QString GetDirDados() const { return dirDados_; }
    QString GetDirTabBases() const { return dirTabBases_; }
    QString GetArquivoIni() const { return arquivoIni_; }

    bool GetMostraTelasMensagens() const;
    bool GetMostraAnimacaoAbertura() const;
    bool GetOrdPagamentoItem() const;
    bool GetOrdBemItem() const;
    bool GetOrdDividaItem() const;
    bool GetOrdPorCPF() const;
    bool GetPendenciaAberta() const;
    bool GetEfetuarLog() const;
    bool GetOrdDescendente() const;

    // Each written at once. A write that fails is told in an error box (TMsgErro) once for what the
    // user did, in the words he knows the choice by (the menu item, the list, the ficha); a value
    // the file already holds is not written again.
    void SetOrdPorCPF(bool valor);
    void SetMostraTelasMensagens(bool valor);
    void SetMostraAnimacaoAbertura(bool valor);
    void SetOrdPagamentoItem(bool valor);
    void SetOrdBemItem(bool valor);
    void SetOrdDividaItem(bool valor);
    void SetOrdDescendente(bool valor);
    // The declaration list's order, its two keys in one write: one click on a column, one write.
    void SetOrdemListaDeclaracoes(bool porCPF, bool descendente);

    // Empty text when absent or unreadable.
    QString LerString(const QString& chave, const QString& secao) const;
    // False when absent or not an integer; any integer but 0 is true.
    bool LerBool(const QString& chave, const QString& secao) const;
    // Writes 1 or 0, unless the file holds that value already. A write that fails (something there
    // that cannot be read, a folder in the file's place, a disk that refuses it) is told in an error
    // box (TMsgErro) naming `oQue`, the setting as the user knows it, with the system's reason and
    // what helps; it never raises.
    void GravarBool(const QString& chave, const QString& secao, bool valor, const QString& oQue) const;
    // Writes the text as it is, unless the file holds it already, a failure told as above; a text
    // holding a line break (which would add lines of its own to the file) is not written.
    void GravarString(const QString& chave, const QString& secao, const QString& valor,
                      const QString& oQue) const;

    // A key of any other INI file, read by the same rules; empty text when absent or unreadable.
    static QString LerStringDe(const QString& arquivo, const QString& chave, const QString& secao);

  private:
    void Carregar();

    bool statusExcecao_ = false;
    QString dirAplicacao_;
    QString dirDados_;
    QString dirTabBases_;
    QString arquivoIni_;
};
