#pragma once
// The central repository: the data folder's index, the three documents of the one open
// declaration, the open Declaracao object, and creating, saving, deleting, copying,
// exporting and importing declarations.

#include "persistence/cadastro_declaracao.h"
#include "persistence/ligacoes_armazem.h"
#include "persistence/xml_base.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

// How one DEC file fared while the index was rebuilt.
struct DecStatus {
    QString identificador;
    std::optional<QString> erro; // the failure's message; empty when the file was read
    int falhou = 0;              // 0 read, 1 failed
};

class RepositorioVeskXML : public IRepositorioDeclaracao, public IRepositorioVeskXML
{
  public:
    // Finishes a change of stored declarations that a stopped run left half-done, then brings
    // the index in line with the data folder (rebuilding it when it cannot be read). Holds the
    // data folder's lock first (trava_pasta_dados.h); raises ERepositorioXMLError, having
    // changed nothing, when another program holds it.
    RepositorioVeskXML();
    ~RepositorioVeskXML() override;
    RepositorioVeskXML(const RepositorioVeskXML&) = delete;
    RepositorioVeskXML& operator=(const RepositorioVeskXML&) = delete;

    // --- IRepositorioDeclaracao -----------------------------------------------------------
    void SalvarDeclaracao(const IdDeclaracao& id) override;
    bool VerificarDeclaracao(const IdDeclaracao& id) override;
    Declaracao* RecuperarDeclaracao(std::shared_ptr<IdDeclaracao> id) override;
    std::shared_ptr<IIteratorIdDeclaracao> RecuperarIdDeclaracoes() override;
    std::shared_ptr<IdDeclaracao> RecuperarIdDeclaracao(const QString& texto) override;
    void CopiarDeclaracao(const IdDeclaracao& origem, const IdDeclaracao& destino) override;
    void LimparCache() override;
    void ExcluirDeclaracao(const IdDeclaracao& id) override;

    void SetCadastroContribuintes(CadastroContribuintes* c) override { cadastros_.contribuintes = c; }
    void SetCadastroConjuges(CadastroConjuges* c) override { cadastros_.conjuges = c; }
    void SetCadastroRendPJ(CadastroRendPJ* c) override { cadastros_.rendPJ = c; }
    void SetCadastroDependentes(CadastroDependentes* c) override { cadastros_.dependentes = c; }
    void SetCadastroAlimentandos(CadastroAlimentandos* c) override { cadastros_.alimentandos = c; }
    void SetCadastroBens(CadastroBens* c) override { cadastros_.bens = c; }
    void SetCadastroDividas(CadastroDividas* c) override { cadastros_.dividas = c; }
    void SetCadastroRendimentosPFExterior(CadastroRendimentosPFExterior* c) override
    {
        cadastros_.rendimentosPFExterior = c;
    }
    void SetCadastroRendImpostoPago(CadastroRendImpostoPago* c) override { cadastros_.rendImpostoPago = c; }
    void SetCadastroPagamentos(CadastroPagamentos* c) override { cadastros_.pagamentos = c; }
    void SetCadastroRendEspecificacoes(int tipo, CadastroRendEspecificacoes* c) override;
    void SetCadastroRendaVariavel(CadastroRendaVariavel* c) override { cadastros_.rendaVariavel = c; }
    void SetCadastroGanhosCapital(CadastroGanhosCapital* c) override { cadastros_.ganhosCapital = c; }
    void SetCadastroVariacaoCambial(CadastroVariacaoCambial* c) override { cadastros_.variacaoCambial = c; }
    void SetCadastroRendIsentosNaoTributaveis(CadastroRendIsentosNaoTributaveis* c) override
    {
        cadastros_.rendIsentos = c;
    }
    void SetCadastroRendTribExclusiva(CadastroRendTribExclusiva* c) override
    {
        cadastros_.rendTribExclusiva = c;
    }
    void SetCadastroIdentificacaoAR(CadastroIdentificacaoAR* c) override { cadastros_.identificacaoAR = c; }
    void SetCadastroReceitasDespesasAR(CadastroReceitasDespesasAR* c) override
    {
        cadastros_.receitasDespesasAR = c;
    }
    void SetCadastroReceitasDespesasExteriorAR(CadastroReceitasDespesasExteriorAR* c) override
    {
        cadastros_.receitasDespesasExteriorAR = c;
    }
    void SetCadastroRebanhoAR(CadastroRebanhoAR* c) override { cadastros_.rebanhoAR = c; }
    void SetCadastroBensAR(CadastroBensAR* c) override { cadastros_.bensAR = c; }
    void SetCadastroDividasAR(CadastroDividasAR* c) override { cadastros_.dividasAR = c; }
    void SetCadastroResultadoAR(CadastroResultadoAR* c) override { cadastros_.resultadoAR = c; }
    void SetCadastroInventariantes(CadastroInventariantes* c) override { cadastros_.inventariantes = c; }

    // --- IRepositorioVeskXML --------------------------------------------------------------
    bool EhDeclaracaoAberta(const IdDeclaracao& id) const override;
    void AbrirDeclaracao(const IdDeclaracao& id) override;
    void ExportarDeclaracao(const IdDeclaracao& id, const QString& arquivo) override;
    // Writes the export loaded before as id's three files. The open declaration's documents
    // are never touched; when id is the open declaration it is closed first, so nothing of
    // it can later be written over the imported files.
    void ImportarDeclaracao(const IdDeclaracao& id) override;
    std::unique_ptr<IdDeclaracao> ObterIdDeclaracaoExportada(const QString& arquivo) override;
    DocumentoXML& ObterDocumentoDeclaracao() override { return dec_.xml; }
    DocumentoXML& ObterDocumentoGanhosCapital() override { return gc_.xml; }
    DocumentoXML& ObterDocumentoVariacaoCambial() override { return vc_.xml; }
    QString ObterNamespace() const override { return QString::fromUtf8(NamespaceVesk); }
    std::shared_ptr<IdDeclaracao> ObterIdDeclaracaoAberta() const override { return idAberta_; }
    std::shared_ptr<IdDeclaracao> ObterIdDeclaracaoCache(int codigo) const override;
    void DefinirIdDeclaracaoCache(std::shared_ptr<IdDeclaracao> id, int codigo) override;
    void SalvarArquivoDeclaracao() override;
    void SalvarArquivoGanhosCapital() override;
    void SalvarArquivoVariacaoCambial() override;

    // What the store's opening has to tell: each declaration it left out of the list (which one and
    // why, with what helps), and what it could not do (the index brought in line with the data
    // folder, but its write refused: a link where it should be, say), for the start to tell; empty
    // when it listed every declaration and did all. Asked once: the text is forgotten then.
    static QString TomarAvisoDaAbertura();

    // Forgets the open declaration and its documents without writing anything (what a change
    // held for its write included), and reads the index again from its file: after a change was
    // undone on disk, nothing held in memory may be written over what was put back. Answers what
    // that reading has to tell as the opening does (a declaration it left out of the list, say), for
    // the user to hear beside what made memory be forgotten; empty when nothing.
    [[nodiscard]] QString DescartarMemoria();

    // --- One change of the store ------------------------------------------------------------
    // While on, a save of a document or of the index only marks it: the change keeps what it
    // wrote in memory, reads it from there (not from the disk), and writes each file once at its
    // end with GravarRetidas. A change saves its declaration many times over; written each time,
    // the whole file would be written again and again, and the disk would need room for the old
    // file the journal keeps, the one last written and the next one.
    void ReterGravacoes(bool reter);
    // Writes every document the change holds, each whole and flushed, the gains and currency
    // documents before the declaration's and the index last; raises at the first failure, which
    // the change then undoes (DescartarMemoria drops what is held). Nothing is held afterwards.
    // With `depoisNoLugar` (a save of one file, which no journal can put back), a file that took
    // its place stands: a folder flush the disk refuses after that raises nothing and is answered
    // there (the disk's reason), for the user to hear beside a save that was made.
    void GravarRetidas(QString* depoisNoLugar = nullptr);
    // Whether asking for that declaration would create it: no document of it stored nor held.
    bool SeriaCriada(const IdDeclaracao& id) const;
    // Whether saves are held now.
    bool Retendo() const { return retendo_; }
    // A document held whose bytes are those its file holds already is not written: a save where
    // nothing changed (a declaration closed after a look) writes nothing, so that a full or
    // read-only disk, a refusal or a journal never meets it. Each document is serialised and its
    // file read once per save: the bytes compared are those its write writes.
    void DispensarRetidasInalteradas();
    // Before anything held is written: what is held but left as it is will not be written
    // (DispensarRetidasInalteradas, for what it has not compared yet), and an index the saves
    // changed that this user may not write raises its refusal.
    void RecusarRetidas();
    // How many files the writes held would write.
    int ArquivosRetidos() const;

    // --- The index --------------------------------------------------------------------------
    // A new index from every DEC file of the data folder, written.
    std::vector<DecStatus> ReconstruirIndice();

  private:
    struct DocumentoAberto {
        DocumentoXML xml;
        QString caminho;
        bool ativo = false;
        // Saved inside a change and not written yet; the failure message of its write.
        bool pendente = false;
        QString mensagem;
        // Since it was last saved, compared with its file once: the empty array when the file
        // holds its bytes already, else the bytes its write writes. Nothing when not compared.
        std::optional<QByteArray> bytes;
        void Esvaziar();
    };
    // A document the change saved and then let go (its declaration closed): written with the
    // change, read again from here if that declaration is opened before.
    struct DocumentoRetido {
        DocumentoXML xml;
        QString mensagem;
        std::optional<QByteArray> bytes; // as DocumentoAberto's
    };
    // The Declaracao borrows the identity, so the object goes first.
    struct DeclaracaoAberta {
        std::shared_ptr<IdDeclaracao> id;
        std::unique_ptr<Declaracao> objeto;
    };
    struct Cadastros {
        CadastroContribuintes* contribuintes = nullptr;
        CadastroConjuges* conjuges = nullptr;
        CadastroRendPJ* rendPJ = nullptr;
        CadastroDependentes* dependentes = nullptr;
        CadastroAlimentandos* alimentandos = nullptr;
        CadastroBens* bens = nullptr;
        CadastroDividas* dividas = nullptr;
        CadastroRendimentosPFExterior* rendimentosPFExterior = nullptr;
        CadastroRendImpostoPago* rendImpostoPago = nullptr;
        CadastroPagamentos* pagamentos = nullptr;
        std::array<CadastroRendEspecificacoes*, 7> rendEspecificacoes{};
        CadastroRendaVariavel* rendaVariavel = nullptr;
        CadastroGanhosCapital* ganhosCapital = nullptr;
        CadastroVariacaoCambial* variacaoCambial = nullptr;
        CadastroRendIsentosNaoTributaveis* rendIsentos = nullptr;
        CadastroRendTribExclusiva* rendTribExclusiva = nullptr;
        CadastroIdentificacaoAR* identificacaoAR = nullptr;
        CadastroReceitasDespesasAR* receitasDespesasAR = nullptr;
        CadastroReceitasDespesasExteriorAR* receitasDespesasExteriorAR = nullptr;
        CadastroRebanhoAR* rebanhoAR = nullptr;
        CadastroBensAR* bensAR = nullptr;
        CadastroDividasAR* dividasAR = nullptr;
        CadastroResultadoAR* resultadoAR = nullptr;
        CadastroInventariantes* inventariantes = nullptr;
    };

    static QString& AvisoDaAbertura();
    // A declaration whose entry the reading of the index dropped: named as the list showed it.
    struct Saida {
        QString qual;
        QString identificador;
    };
    // What reading the index told: each declaration it left out of the list and why (nothing while a
    // change that could not be put back waits: its put-back brings them back), and why the write
    // that brought it in line was refused or failed (the index is then in line in memory alone).
    // The entries it dropped are told with the rest once the write is known.
    struct LeituraDoIndice {
        std::vector<Saida> saidas;
        QStringList foraDaLista;
        QString gravacao;
    };
    // Reads the index, brought in line with the data folder (made anew from the declarations' folders
    // when it cannot be read), and writes it when that changed it.
    LeituraDoIndice CarregarIndice();
    // Drops entries whose folder no longer holds its declaration's document and lists folders not
    // yet indexed, in memory (`alterado` says whether it changed an entry, for the write); raises
    // when the index file cannot be read. Answers each declaration it left out: an entry dropped,
    // or, told at once, a folder whose document could not be read, a folder named as a
    // declaration's whose document is no file, entry or not.
    LeituraDoIndice SincronizarIndice(bool* alterado);
    // The new index of ReconstruirIndice, in memory only.
    std::vector<DecStatus> MontarIndice();
    // The identity stored in the folder's DEC document, named after the folder (what the index must
    // lead to); raises when it cannot be read.
    static std::unique_ptr<IdDeclaracao> LerIdDaPasta(const QString& pasta);
    // The same for the list, whose failure the user reads at every start: a document read but that
    // holds no declaration the program can read (damaged) is named, with what brings it back.
    static std::unique_ptr<IdDeclaracao> LerIdParaALista(const QString& pasta);
    // The index's file read whole into the document, left empty when it cannot be (and raises).
    static void LerArquivoIndice(DocumentoXML& documento);
    void CarregarExportacao(const QString& arquivo);
    void Abrir(std::shared_ptr<IdDeclaracao> id);
    void CarregarDocumentos(const IdDeclaracao& id);
    void LerDadosDeclaracao(std::shared_ptr<IdDeclaracao> id);
    void CriarDeclaracao(std::shared_ptr<IdDeclaracao> id);
    void GravarDeclaracaoNova(const std::shared_ptr<IdDeclaracao>& id);
    void Fechar();
    void LigarCadastros(Declaracao& declaracao) const;
    bool CacheDeclaracaoDe(const IdDeclaracao& id) const;
    // The document's comparison with its file, made once since it was last saved (bytes above): the
    // bytes its write writes (BytesDaGravacao: what the layout keeps together made whole, when it
    // is written), or none.
    static const QByteArray& Comparar(std::optional<QByteArray>& bytes, DocumentoXML& xml,
                                      const QString& caminho);
    static void Gravar(const QString& caminho, const QByteArray& bytes, const QString& mensagem,
                       QString* depoisNoLugar = nullptr);
    // The refusal of a write of the store's file at `caminho` where this user may not make it (the
    // file or its folder another user's), as the user hears it: empty when nothing refuses.
    static QString RecusaDoArquivo(const QString& caminho);
    void SalvarDocumento(DocumentoAberto& documento, const QString& mensagem);
    void Escrever(DocumentoAberto& documento, const QString& mensagem);
    void Soltar(DocumentoAberto& documento);
    bool Retido(const QString& caminho) const;
    bool TomarRetido(DocumentoAberto& documento, const QString& caminho);
    void DescartarRetido(const QString& caminho);
    void GravarDadosNoDocumento();

    // The index (repositorio_vesk_xml_indice.cpp). It is written only when its bytes change: a
    // save that leaves it as it is never fails on it (an index another user's, say).
    void SalvarIndice();
    NoXML RaizIndice();
    // The index as `alterar` leaves it, written after `gravar` wrote the documents it lists, only
    // when `alterar` changed an entry and the file's bytes differ. A change of the index that this
    // user may not write (the index or the data folder another user's) is refused before anything
    // is written, naming what refuses, whose it is and what helps; the index in memory is as it was
    // when `alterar` or `gravar` fails.
    void AlterarIndice(const std::function<void(NoXML)>& alterar, const std::function<void()>& gravar);
    // Whether the index in memory differs from its file's bytes (a file that cannot be read does).
    bool IndiceMudou();
    // The refusal of the index's write when it changed and this user may not write it, as the user
    // hears it (a refusal before anything is written, never a failed save); else empty.
    QString RecusaDoIndice();
    static NoXML EntradaIndice(NoXML raiz, const QString& identificador);
    // What the user hears of a declaration the index no longer lists (its entry dropped, the list
    // written without it or not), and of one whose folder is not listed (why: its document could not
    // be read, or is no file, `erro`); each notice ends its own sentence, for they are shown together.
    static Saida QualSaiu(NoXML entrada, const QString& identificador);
    static QString SaidaDaLista(const Saida& saida, ligacoes_armazem::Lista lista);
    static QString ForaDaLista(const QString& identificador, const QString& erro);
    // Each folder of the data folder named as a declaration's (TArqTools::ListarPastasDeclaracoes)
    // whose document is no file the list can hold, but those `listaveis` (whose document is one) and
    // those told already (`ditas`): which, why and what brings it back.
    static QStringList PastasForaDaLista(const QStringList& listaveis, const QSet<QString>& ditas);
    static void AcrescentarEntradaIndice(NoXML raiz, const IdDeclaracao& id);
    static void AtualizarEntradaIndice(NoXML raiz, const IdDeclaracao& id);

    DocumentoAberto dec_;
    DocumentoAberto gc_;
    DocumentoAberto vc_;
    DocumentoAberto indice_;
    DocumentoXML integrador_;
    std::shared_ptr<IdDeclaracao> idAberta_;
    std::array<std::shared_ptr<IdDeclaracao>, UltimoCodigoCache + 1> donosCache_;
    DeclaracaoAberta aberta_;
    Cadastros cadastros_;
    bool retendo_ = false;
    std::map<QString, DocumentoRetido> retidos_; // by path
};
