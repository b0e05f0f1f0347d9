#include "persistence/repositorio_vesk_xml.h"

#include "model/declaracao_completa.h"
#include "model/declaracao_simplificada.h"
#include "persistence/arquivos.h"
#include "persistence/declaracao_xml.h"
#include "persistence/documento_armazem.h"
#include "persistence/esqueleto_xml.h"
#include "persistence/grupos_documento.h"
#include "persistence/ligacoes_armazem.h"
#include "persistence/transacao_armazem.h"
#include "persistence/trava_pasta_dados.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace
{

using documento_armazem::MensagemRepositorioXML;

constexpr int CodigoCacheDeclaracao = 3;

// Codes that share one owner record with another code.
int CodigoDono(int codigo)
{
    switch (codigo) {
    case 46:
        return 1;
    case 49:
        return 6;
    case 45:
        return 8;
    case 20:
        return 19;
    default:
        return codigo;
    }
}

bool CodigoValido(int codigo)
{
    return codigo >= PrimeiroCodigoCache && codigo <= UltimoCodigoCache;
}

// What the user calls each file of the store.
QString NomeDoArquivo(const QString& caminho)
{
    if (caminho == TArqTools::CaminhoIndiceDeclaracoes())
        return QStringLiteral("de Identificação de Declarações");
    const QString nome = QFileInfo(caminho).fileName();
    if (nome.startsWith(QLatin1String("GC")))
        return QStringLiteral("de Ganhos de Capital");
    if (nome.startsWith(QLatin1String("VC")))
        return QStringLiteral("de Variação Cambial");
    return QStringLiteral("de Declaração");
}

} // namespace

// A write refused before it began is no failed save: nothing was written.
QString RepositorioVeskXML::RecusaDoArquivo(const QString& caminho)
{
    const QString recusa = RecusaDaGravacao(caminho);
    if (recusa.isEmpty())
        return {};
    return QStringLiteral("Repositório XML - O arquivo %1 não pode ser alterado por este usuário! (%2)")
        .arg(NomeDoArquivo(caminho), recusa);
}

const QByteArray& RepositorioVeskXML::Comparar(std::optional<QByteArray>& bytes, DocumentoXML& xml,
                                               const QString& caminho)
{
    if (!bytes)
        bytes = BytesDaGravacao(xml, caminho);
    return *bytes;
}

// The bytes a comparison with the file found different, written. A failed write names the file and
// the system's reason after the message. Nothing is written while a change that could not be put
// back waits for it (it would be undone by the put-back), through a link, or where this user may not
// write (each a refusal). With `depoisNoLugar`, a file that took its place and whose folder's flush
// then failed stands: the reason is answered there instead of raised.
void RepositorioVeskXML::Gravar(const QString& caminho, const QByteArray& bytes, const QString& mensagem,
                                QString* depoisNoLugar)
{
    TransacaoArmazem::RecusarSePendente();
    TransacaoArmazem::RecusarLigacoes(caminho);
    if (const QString recusa = RecusaDoArquivo(caminho); !recusa.isEmpty())
        throw ERepositorioXMLError(recusa);
    QString motivo;
    const auto escrever = [&bytes](QIODevice& arquivo) { return arquivo.write(bytes) == bytes.size(); };
    bool noLugar = false;
    if (GravarArquivoSeguroEscrevendo(caminho, escrever, &motivo, &noLugar))
        return;
    if (noLugar && depoisNoLugar) {
        *depoisNoLugar = QStringLiteral("%1: %2").arg(caminho, motivo);
        return;
    }
    throw ERepositorioXMLError(mensagem + QStringLiteral(" (%1: %2)").arg(caminho, motivo));
}

// An exported declaration read whole into the integrator, for the import that follows.
void RepositorioVeskXML::CarregarExportacao(const QString& arquivo)
{
    documento_armazem::CarregarArquivo(integrador_, arquivo, documento_armazem::TipoExportacao());
}

namespace
{

// The identity stored in a DEC file, named after its folder: the folder is what the index
// must lead to.
std::unique_ptr<IdDeclaracao> LerIdDoArquivo(const QString& pasta)
{
    const IdDeclaracao procurado(pasta);
    DocumentoXML documento;
    documento_armazem::CarregarArquivo(documento, TArqTools::CaminhoArquivoDeclaracao(procurado),
                                       documento_armazem::TipoDEC());
    auto id = FabricaIdDeclaracao::CriarObjeto(documento.document_element().child("IdDeclaracao"));
    if (!id)
        throw ERepositorioXMLError(
            MensagemRepositorioXML("O Objeto Identificador de declaração está corrompido!"));
    id->SetIDDeclaracao(pasta);
    return id;
}

bool IdentificadorUtilizavel(const IdDeclaracao& id)
{
    return TArqTools::IdentificadorSeguro(id.GetIDDeclaracao());
}

// A document of the declaration that is no file there: its path and sentence, and what stands in
// its place or on its way when something does (with what helps), else nothing.
struct DocumentoEmFalta {
    QString caminho;
    const documento_armazem::TipoDocumento* tipo;
    QString impedimento;
};

// The declaration's documents that are no file there; one the running change holds (`retido`) is
// there, written or not.
std::vector<DocumentoEmFalta> DocumentosEmFalta(const IdDeclaracao& id,
                                                const std::function<bool(const QString&)>& retido)
{
    const std::pair<QString, const documento_armazem::TipoDocumento*> documentos[] = {
        {TArqTools::CaminhoArquivoDeclaracao(id), &documento_armazem::TipoDEC()},
        {TArqTools::CaminhoArquivoGanhosCapital(id), &documento_armazem::TipoGC()},
        {TArqTools::CaminhoArquivoVariacaoCambial(id), &documento_armazem::TipoVC()}};
    std::vector<DocumentoEmFalta> emFalta;
    for (const auto& [caminho, tipo] : documentos)
        if (!QFileInfo(caminho).isFile() && !retido(caminho))
            emFalta.push_back(
                {caminho, tipo,
                 ligacoes_armazem::ImpedimentoNoCaminho(caminho, ligacoes_armazem::Uso::AbrirDeclaracao)});
    return emFalta;
}

// The names of the documents, comma-separated, after the sentence that a file of the store was not
// found; where something stands in a document's place or on its way, its name is followed by what
// stands there and what helps, and the names by semicolons.
QString NaoEncontrados(const std::vector<DocumentoEmFalta>& emFalta)
{
    QStringList nomes;
    bool impedidos = false;
    for (const DocumentoEmFalta& documento : emFalta) {
        impedidos = impedidos || !documento.impedimento.isEmpty();
        nomes << QFileInfo(documento.caminho).fileName() +
                     (documento.impedimento.isEmpty() ? QString()
                                                      : QStringLiteral(": ") + documento.impedimento);
    }
    return MensagemRepositorioXML("Erro Fatal, pelo menos um arquivo do repositório não foi encontrado!") +
           QStringLiteral(" (%1)").arg(nomes.join(impedidos ? QStringLiteral("; ") : QStringLiteral(", ")));
}

// Why the declaration's documents cannot be read, as the user hears it; empty when each is there. A
// document missing is told as not found; when none is, but something else stands in a document's
// place or on its way (a folder, a link leading nowhere, a folder this user may not open), that it
// cannot be opened, in that document's own sentence, then what stands there and what helps: each
// thing once, though it stands on the way of all three.
QString FaltaDeDocumentos(const IdDeclaracao& id, const std::function<bool(const QString&)>& retido)
{
    const std::vector<DocumentoEmFalta> emFalta = DocumentosEmFalta(id, retido);
    const bool algumAusente =
        std::any_of(emFalta.begin(), emFalta.end(),
                    [](const DocumentoEmFalta& documento) { return documento.impedimento.isEmpty(); });
    if (algumAusente)
        return NaoEncontrados(emFalta);
    QStringList impedimentos;
    QStringList ditos;
    for (const DocumentoEmFalta& documento : emFalta) {
        if (impedimentos.contains(documento.impedimento))
            continue;
        impedimentos << documento.impedimento;
        ditos << QStringLiteral("%1 (%2)").arg(documento.tipo->naoAberto, documento.impedimento);
    }
    return ditos.join(QLatin1Char('\n'));
}

QStringList CaminhosDocumentos(const IdDeclaracao& id)
{
    return {TArqTools::CaminhoArquivoDeclaracao(id), TArqTools::CaminhoArquivoGanhosCapital(id),
            TArqTools::CaminhoArquivoVariacaoCambial(id)};
}

} // namespace

// ---------------------------------------------------------------------------------------
// Life

void RepositorioVeskXML::DocumentoAberto::Esvaziar()
{
    xml.reset();
    caminho.clear();
    ativo = false;
    pendente = false;
    mensagem.clear();
    bytes.reset();
}

RepositorioVeskXML::RepositorioVeskXML()
{
    // Undone before anything reads the folder; when it cannot be, the journal stays and no new
    // change starts before it is (the program says so at start, see TransacaoArmazem), and a
    // put-back the start told as not done is not done here without a word. Another program working
    // on the folder is left alone: not even the index is written.
    if (const QString trava = TravaPastaDados::Garantir(); !trava.isEmpty())
        throw ERepositorioXMLError(trava);
    TransacaoArmazem::RecuperarAoAbrir();
    const LeituraDoIndice leitura = CarregarIndice();
    QStringList avisos = leitura.foraDaLista;
    if (!leitura.gravacao.isEmpty())
        avisos << leitura.gravacao;
    AvisoDaAbertura() = avisos.join(QLatin1Char('\n'));
}

QString& RepositorioVeskXML::AvisoDaAbertura()
{
    static QString aviso;
    return aviso;
}

QString RepositorioVeskXML::TomarAvisoDaAbertura()
{
    return std::exchange(AvisoDaAbertura(), QString());
}

RepositorioVeskXML::~RepositorioVeskXML()
{
    Fechar();
}

void RepositorioVeskXML::Fechar()
{
    LimparCache();
    aberta_.objeto.reset();
    aberta_.id.reset();
}

QString RepositorioVeskXML::DescartarMemoria()
{
    retendo_ = false;
    retidos_.clear();
    Fechar();
    for (DocumentoAberto* documento : {&dec_, &gc_, &vc_, &indice_})
        documento->Esvaziar();
    integrador_.reset();
    // The index's write, refused or failed, is what the next change that writes it tells.
    return CarregarIndice().foraDaLista.join(QLatin1Char('\n'));
}

void RepositorioVeskXML::LimparCache()
{
    idAberta_.reset();
    for (auto& dono : donosCache_)
        dono.reset();
}

void RepositorioVeskXML::SetCadastroRendEspecificacoes(int tipo, CadastroRendEspecificacoes* c)
{
    if (tipo >= 1 && tipo <= static_cast<int>(cadastros_.rendEspecificacoes.size()))
        cadastros_.rendEspecificacoes[static_cast<std::size_t>(tipo - 1)] = c;
}

// ---------------------------------------------------------------------------------------
// Cache owners

bool RepositorioVeskXML::EhDeclaracaoAberta(const IdDeclaracao& id) const
{
    return idAberta_ && idAberta_->GetIDDeclaracao() == id.GetIDDeclaracao();
}

std::shared_ptr<IdDeclaracao> RepositorioVeskXML::ObterIdDeclaracaoCache(int codigo) const
{
    if (!CodigoValido(codigo))
        return nullptr;
    return donosCache_[static_cast<std::size_t>(CodigoDono(codigo))];
}

void RepositorioVeskXML::DefinirIdDeclaracaoCache(std::shared_ptr<IdDeclaracao> id, int codigo)
{
    if (CodigoValido(codigo))
        donosCache_[static_cast<std::size_t>(CodigoDono(codigo))] = std::move(id);
}

bool RepositorioVeskXML::CacheDeclaracaoDe(const IdDeclaracao& id) const
{
    const auto& dono = donosCache_[CodigoCacheDeclaracao];
    return EhDeclaracaoAberta(id) && dono && dono->GetIDDeclaracao() == id.GetIDDeclaracao() &&
           aberta_.objeto;
}

// ---------------------------------------------------------------------------------------
// Opening

void RepositorioVeskXML::AbrirDeclaracao(const IdDeclaracao& id)
{
    if (!EhDeclaracaoAberta(id))
        Abrir(std::make_shared<IdDeclaracao>(id));
}

void RepositorioVeskXML::Abrir(std::shared_ptr<IdDeclaracao> id)
{
    if (EhDeclaracaoAberta(*id))
        return;
    SalvarArquivoGanhosCapital();
    SalvarArquivoVariacaoCambial();
    SalvarArquivoDeclaracao();
    Fechar();
    try {
        CarregarDocumentos(*id);
    } catch (...) {
        Soltar(dec_);
        Soltar(gc_);
        Soltar(vc_);
        throw;
    }
    idAberta_ = std::move(id);
}

void RepositorioVeskXML::CarregarDocumentos(const IdDeclaracao& id)
{
    const auto retido = [this](const QString& caminho) { return Retido(caminho); };
    if (!IdentificadorUtilizavel(id))
        throw ERepositorioXMLError(
            MensagemRepositorioXML("Erro Fatal, pelo menos um arquivo do repositório não foi encontrado!"));
    if (const QString falta = FaltaDeDocumentos(id, retido); !falta.isEmpty())
        throw ERepositorioXMLError(falta);
    // A save killed mid-way leaves its full-size temporary beside the document; nothing else
    // would ever remove it.
    TArqTools::ExcluirTemporarios(id);
    const std::pair<DocumentoAberto*, std::pair<QString, const documento_armazem::TipoDocumento*>> ordem[] = {
        {&gc_, {TArqTools::CaminhoArquivoGanhosCapital(id), &documento_armazem::TipoGC()}},
        {&vc_, {TArqTools::CaminhoArquivoVariacaoCambial(id), &documento_armazem::TipoVC()}},
        {&dec_, {TArqTools::CaminhoArquivoDeclaracao(id), &documento_armazem::TipoDEC()}},
    };
    for (const auto& [documento, origem] : ordem) {
        Soltar(*documento);
        if (!TomarRetido(*documento, origem.first))
            documento_armazem::CarregarArquivo(documento->xml, origem.first, *origem.second,
                                               documento_armazem::AoDanificado::ComARestauracao);
        documento->caminho = origem.first;
        documento->ativo = true;
    }
}

Declaracao* RepositorioVeskXML::RecuperarDeclaracao(std::shared_ptr<IdDeclaracao> id)
{
    if (!id || !IdentificadorUtilizavel(*id))
        throw ERepositorioXMLError(MensagemRepositorioXML("Erro recuperando cache local de Declaração"));
    if (!CacheDeclaracaoDe(*id)) {
        if (!EhDeclaracaoAberta(*id))
            Fechar();
        if (TArqTools::LocalizarArquivoDeclaracao(*id).isEmpty() &&
            !Retido(TArqTools::CaminhoArquivoDeclaracao(*id)))
            CriarDeclaracao(id);
        else
            LerDadosDeclaracao(id);
    }
    LigarCadastros(*aberta_.objeto);
    return aberta_.objeto.get();
}

void RepositorioVeskXML::LerDadosDeclaracao(std::shared_ptr<IdDeclaracao> id)
{
    try {
        ComMensagemRepositorio(MensagemRepositorioXML("Erro recuperando cache local de Declaração"), [&] {
            Abrir(id);
            donosCache_[CodigoCacheDeclaracao] = idAberta_;
            // Missing, the declaration's data read as an empty element gives them, which is not
            // added: a look leaves the document as its file holds it.
            DocumentoXML vazio;
            NoXML dados = ElementoXML::Raiz(dec_.xml).child("DadosDeclaracao");
            if (!dados)
                dados = vazio.append_child("DadosDeclaracao");
            const auto modelo = idAberta_->GetCompleta() ? ModeloCompleta : ModeloSimplificada;
            aberta_.objeto = FabricaDadosDeclaracao::CriarObjeto(dados, modelo, *idAberta_);
            aberta_.id = idAberta_;
        });
    } catch (...) {
        Fechar();
        throw;
    }
}

// GC and VC are written before DEC: a creation cut short leaves no DEC, so the next request
// creates the declaration again instead of finding it incomplete.
void RepositorioVeskXML::CriarDeclaracao(std::shared_ptr<IdDeclaracao> id)
{
    // The documents of another declaration a change saved wait for its write.
    Soltar(dec_);
    Soltar(gc_);
    Soltar(vc_);
    try {
        // A new declaration is a new entry of the index: when the index may not be written, nothing is.
        AlterarIndice([&id](NoXML raiz) { AcrescentarEntradaIndice(raiz, *id); },
                      [&] { GravarDeclaracaoNova(id); });
    } catch (...) {
        Fechar();
        dec_.Esvaziar();
        gc_.Esvaziar();
        vc_.Esvaziar();
        throw;
    }
}

// The new declaration's three documents, opened and written.
void RepositorioVeskXML::GravarDeclaracaoNova(const std::shared_ptr<IdDeclaracao>& id)
{
    aberta_.objeto = FabricaDadosDeclaracao::CriarDeclaracao(*id);
    aberta_.id = id;
    NoXML raiz = IniciarDocumentoXML(dec_.xml, "Declaracao", ObterNamespace());
    FabricaDadosDeclaracao::CriarElemento(*aberta_.objeto, raiz.append_child("DadosDeclaracao"));
    FabricaIdDeclaracao::CriarElemento(*id, raiz.append_child("IdDeclaracao"));
    EsqueletoDeclaracaoXML::AcrescentarSecoes(raiz);
    dec_.ativo = true;
    idAberta_ = id;
    donosCache_[CodigoCacheDeclaracao] = id;
    IniciarDocumentoXML(gc_.xml, "GanhosCapital", ObterNamespace());
    gc_.caminho = TArqTools::CaminhoArquivoGanhosCapital(*id);
    gc_.ativo = true;
    IniciarDocumentoXML(vc_.xml, "VariacaoCambial", ObterNamespace());
    vc_.caminho = TArqTools::CaminhoArquivoVariacaoCambial(*id);
    vc_.ativo = true;
    dec_.caminho = TArqTools::CaminhoArquivoDeclaracao(*id);
    SalvarArquivoGanhosCapital();
    SalvarArquivoVariacaoCambial();
    SalvarArquivoDeclaracao();
}

void RepositorioVeskXML::LigarCadastros(Declaracao& declaracao) const
{
    const Cadastros& c = cadastros_;
    declaracao.SetCadastroContribuintes(c.contribuintes);
    declaracao.SetCadastroConjuges(c.conjuges);
    declaracao.SetCadastroBens(c.bens);
    declaracao.SetCadastroDividas(c.dividas);
    declaracao.SetCadastroRendaVariavel(c.rendaVariavel);
    declaracao.SetCadastroGanhosCapital(c.ganhosCapital);
    declaracao.SetCadastroVariacaoCambial(c.variacaoCambial);
    declaracao.SetCadastroIdentificacaoAR(c.identificacaoAR);
    declaracao.SetCadastroReceitasDespesasAR(c.receitasDespesasAR);
    declaracao.SetCadastroReceitasDespesasExteriorAR(c.receitasDespesasExteriorAR);
    declaracao.SetCadastroRebanhoAR(c.rebanhoAR);
    declaracao.SetCadastroBensAR(c.bensAR);
    declaracao.SetCadastroDividasAR(c.dividasAR);
    declaracao.SetCadastroResultadoAR(c.resultadoAR);
    declaracao.SetCadastroRendPJ(c.rendPJ);
    declaracao.SetCadastroDependentes(c.dependentes);
    declaracao.SetCadastroInventariantes(c.inventariantes);
    if (auto* completa = dynamic_cast<DeclaracaoCompleta*>(&declaracao)) {
        completa->SetCadastroAlimentandos(c.alimentandos);
        completa->SetCadastroRendimentosPFExterior(c.rendimentosPFExterior);
        completa->SetCadastroPagamentos(c.pagamentos);
        completa->SetCadastroRendIsentosNaoTributaveis(c.rendIsentos);
        completa->SetCadastroRendTribExclusiva(c.rendTribExclusiva);
    } else if (auto* simplificada = dynamic_cast<DeclaracaoSimplificada*>(&declaracao)) {
        simplificada->SetCadastroRendImpostoPago(c.rendImpostoPago);
    }
}

bool RepositorioVeskXML::SeriaCriada(const IdDeclaracao& id) const
{
    return IdentificadorUtilizavel(id) && !CacheDeclaracaoDe(id) &&
           TArqTools::LocalizarArquivoDeclaracao(id).isEmpty() &&
           !Retido(TArqTools::CaminhoArquivoDeclaracao(id));
}

bool RepositorioVeskXML::VerificarDeclaracao(const IdDeclaracao& id)
{
    try {
        AbrirDeclaracao(id);
    } catch (...) {
        return false;
    }
    Fechar();
    return true;
}

// ---------------------------------------------------------------------------------------
// Saving

void RepositorioVeskXML::SalvarDocumento(DocumentoAberto& documento, const QString& mensagem)
{
    if (documento.ativo && idAberta_ && !documento.caminho.isEmpty()) {
        // Saved again: what any earlier comparison found no longer counts.
        documento.bytes.reset();
        Escrever(documento, mensagem);
    }
}

void RepositorioVeskXML::SalvarArquivoDeclaracao()
{
    SalvarDocumento(dec_, MensagemRepositorioXML("Erro salvando o arquivo de Declaração!"));
}

void RepositorioVeskXML::SalvarArquivoGanhosCapital()
{
    SalvarDocumento(gc_, MensagemRepositorioXML("Erro salvando o arquivo de Ganhos de Capital!"));
}

void RepositorioVeskXML::SalvarArquivoVariacaoCambial()
{
    SalvarDocumento(vc_, MensagemRepositorioXML("Erro salvando o arquivo de Variação Cambial!"));
}

void RepositorioVeskXML::SalvarDeclaracao(const IdDeclaracao& id)
{
    if (!CacheDeclaracaoDe(id))
        throw ERepositorioXMLError(MensagemRepositorioXML("Salvar Declaracao antes de recuperar Declaracao"));
    ComMensagemRepositorio(MensagemRepositorioXML("Erro salvando Declaracao"), [&] {
        AlterarIndice([this](NoXML raiz) { AtualizarEntradaIndice(raiz, *idAberta_); },
                      [this] {
                          GravarDadosNoDocumento();
                          SalvarArquivoDeclaracao();
                      });
    });
}

// The declaration object and the open identity, in the DEC document.
void RepositorioVeskXML::GravarDadosNoDocumento()
{
    NoXML raiz = ElementoXML::Raiz(dec_.xml);
    DocumentoXML rascunho;
    NoXML dados = rascunho.append_child("DadosDeclaracao");
    NoXML antigo = raiz.child("DadosDeclaracao");
    FabricaDadosDeclaracao::CriarElementoSobre(*aberta_.objeto, antigo, dados);
    // Data the document holds, or lacks, that read as the declaration's stay as the file holds them.
    if (!FabricaDadosDeclaracao::GuardaOMesmo(antigo, dados, *aberta_.objeto, *idAberta_)) {
        if (antigo) {
            raiz.insert_copy_after(dados, antigo);
            raiz.remove_child(antigo);
        } else {
            raiz.prepend_copy(dados);
        }
    }
    NoXML identidade = rascunho.append_child("IdDeclaracao");
    FabricaIdDeclaracao::CriarElemento(*idAberta_, identidade);
    if (NoXML antiga = raiz.child("IdDeclaracao")) {
        raiz.insert_copy_after(identidade, antiga);
        raiz.remove_child(antiga);
    } else if (raiz.first_child()) {
        raiz.insert_copy_after(identidade, raiz.first_child());
    } else {
        raiz.append_copy(identidade);
    }
}

// ---------------------------------------------------------------------------------------
// The index's reading (its entries: repositorio_vesk_xml_indice.cpp)

std::unique_ptr<IdDeclaracao> RepositorioVeskXML::LerIdDaPasta(const QString& pasta)
{
    return LerIdDoArquivo(pasta);
}

void RepositorioVeskXML::LerArquivoIndice(DocumentoXML& documento)
{
    documento_armazem::CarregarArquivo(documento, TArqTools::CaminhoIndiceDeclaracoes(),
                                       documento_armazem::TipoIndice());
}

// ---------------------------------------------------------------------------------------
// Deleting and copying

// The documents go first, once the index may be written: a declaration whose files cannot be
// deleted (a folder that refuses it) stays listed, and the failure is raised.
void RepositorioVeskXML::ExcluirDeclaracao(const IdDeclaracao& id)
{
    const IdDeclaracao excluida(id.GetIDDeclaracao());
    TransacaoArmazem::RecusarSePendente();
    Fechar();
    // What a change held of this declaration goes with it; of another one, it waits for the
    // change's write.
    for (const QString& caminho : CaminhosDocumentos(excluida))
        DescartarRetido(caminho);
    for (DocumentoAberto* documento : {&dec_, &gc_, &vc_})
        if (documento->pendente)
            Soltar(*documento);
    dec_.caminho.clear();
    gc_.caminho.clear();
    vc_.caminho.clear();
    AlterarIndice(
        [&excluida](NoXML raiz) {
            if (NoXML entrada = EntradaIndice(raiz, excluida.GetIDDeclaracao()))
                raiz.remove_child(entrada);
        },
        [&excluida] {
            // A folder another user left there refuses the deletion before any document goes.
            if (const QString recusa = TArqTools::RecusaDaExclusao(excluida); !recusa.isEmpty())
                throw ERepositorioXMLError(
                    MensagemRepositorioXML("A declaração não pode ser excluída por este usuário!") +
                    QStringLiteral(" (%1)").arg(recusa));
            if (const QString motivo = TArqTools::ExcluirDeclaracao(excluida); !motivo.isEmpty())
                throw ERepositorioXMLError(MensagemRepositorioXML("Erro ao excluir a declaração!") +
                                           QStringLiteral(" (%1)").arg(motivo));
        });
}

void RepositorioVeskXML::CopiarDeclaracao(const IdDeclaracao& origem, const IdDeclaracao& destino)
{
    const QString mensagem = MensagemRepositorioXML(
        "Erro ao tentar integrar os repositórios de Declaracao, Ganhos de Capital e Variação Cambial!");
    if (!IdentificadorUtilizavel(origem) || !IdentificadorUtilizavel(destino))
        throw ERepositorioXMLError(mensagem);
    // The copy is taken from the files: inside a change, they receive what it holds first.
    if (retendo_)
        GravarRetidas();
    TArqTools::CopiarDeclaracao(origem, destino);
    if (!TArqTools::LocalizarArquivoDeclaracao(origem).isEmpty() &&
        TArqTools::LocalizarArquivoDeclaracao(destino).isEmpty())
        throw ERepositorioXMLError(mensagem);
}
