#include "persistence/gravacao_armazem.h"

#include "model/arquivo_regular.h"
#include "model/excecoes.h"
#include "model/id_declaracao.h"
#include "model/msg_erro.h"
#include "persistence/arquivos.h"
#include "persistence/repositorio_alteravel.h"
#include "persistence/repositorio_vesk_xml.h"
#include "persistence/transacao_armazem.h"

#include <QFile>
#include <algorithm>
#include <exception>
#include <map>
#include <stdexcept>

namespace
{

// What a failure says to the user.
QString MensagemDaFalha(const std::exception_ptr& falha)
{
    try {
        std::rethrow_exception(falha);
    } catch (const EVeskBase& e) {
        return e.Mensagem();
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("erro desconhecido");
    }
}

using Origem = GravacaoArmazem::Origem;

// Told after a save that failed: memory no longer holds what it would have written. Of typing only
// when the save held some; otherwise the user learns that his declaration lost nothing.
QString MensagemGravacaoDescartada(Origem origem)
{
    if (origem == Origem::DoPrograma)
        return QStringLiteral(
            "Nada desta gravação ficou gravado. A declaração continua como estava gravada.");
    return QStringLiteral("Nada desta gravação ficou gravado, e o que foi digitado para ela foi descartado: "
                          "abra a declaração e digite-o de novo.");
}

// Told after a save refused before anything was written: memory is forgotten all the same, and typing
// again helps only once the refusal's cause is gone.
QString MensagemGravacaoRecusada(Origem origem)
{
    if (origem == Origem::DoPrograma)
        return QStringLiteral("Nada desta gravação foi gravado. A declaração continua como estava gravada.");
    return QStringLiteral("Nada desta gravação foi gravado, e o que foi digitado para ela foi descartado: "
                          "resolvido o motivo acima, abra a declaração e digite-o de novo.");
}

// A change an earlier failure could not put back, put back now without a word of the journal's.
QString MensagemDesfeitaAgora()
{
    return QStringLiteral(
        "Uma alteração anterior das declarações armazenadas, que não pudera ser desfeita, foi "
        "desfeita agora: as declarações voltaram a ser como eram antes dela.");
}

// The files a save of the declaration was read from, as they are now (those that cannot be read,
// alike): the declaration's documents and the index.
std::map<QString, QByteArray> ComoEstao(const IdDeclaracao& id)
{
    std::map<QString, QByteArray> arquivos;
    for (const QString& caminho :
         {TArqTools::CaminhoArquivoDeclaracao(id), TArqTools::CaminhoArquivoGanhosCapital(id),
          TArqTools::CaminhoArquivoVariacaoCambial(id), TArqTools::CaminhoIndiceDeclaracoes()}) {
        QFile arquivo(caminho);
        QByteArray bytes;
        if (!AbrirArquivoRegular(arquivo) || !LerTudo(arquivo, bytes))
            bytes = QByteArrayLiteral("<ilegível>");
        arquivos[caminho] = bytes;
    }
    return arquivos;
}

// The failure being handled, raised again with what reading the index again had to tell after its
// words (`releitura`, from EsquecerMemoria): a storage error's own text, else the failure as it was.
[[noreturn]] void RelancarCom(const QString& releitura)
{
    if (!releitura.isEmpty()) {
        try {
            throw;
        } catch (const ERepositorioXMLError& erro) {
            throw ERepositorioXMLError(erro.Mensagem() + releitura);
        } catch (...) {
        }
    }
    throw;
}

} // namespace

void GravacaoArmazem::DefinirCentral(RepositorioVeskXML* central)
{
    central_ = central;
}

// ---------------------------------------------------------------------------------------
// Changes not yet written: each list repository keeps its own; this unit only asks them.

void GravacaoArmazem::RegistrarRepositorioAlteravel(std::weak_ptr<IRepositorioAlteravel> repositorio)
{
    alteraveis_.push_back(std::move(repositorio));
}

bool GravacaoArmazem::TemAlteracoesPendentes() const
{
    return std::any_of(alteraveis_.begin(), alteraveis_.end(), [](const auto& fraco) {
        const auto repositorio = fraco.lock();
        return repositorio && repositorio->TemAlteracoes();
    });
}

// The pending changes belong to the open declaration: they are one save of it, which forgets them
// unwritten when it fails (SalvarDeUmaVez), so that a later save never writes what was told failed.
void GravacaoArmazem::SalvarAlteracoes()
{
    if (!TemAlteracoesPendentes())
        return;
    const auto gravar = [this] {
        PrimeiraFalha falha;
        for (const auto& fraco : alteraveis_)
            if (const auto repositorio = fraco.lock())
                falha.Tentar([&] { repositorio->SalvarAlteracoes(); });
        falha.Relancar();
    };
    SalvarDaAberta(gravar, Origem::Digitada);
}

void GravacaoArmazem::SalvarDaAberta(const std::function<void()>& salvar, Origem origem)
{
    const auto aberta = central_ ? central_->ObterIdDeclaracaoAberta() : nullptr;
    if (aberta)
        SalvarDeUmaVez(*aberta, salvar, origem);
    else
        salvar();
}

// Changes belong to the open declaration; before another one is opened they are written, or
// switching would drop them.
void GravacaoArmazem::SalvarAlteracoesDeOutra(const IdDeclaracao& id)
{
    if (!central_ || !central_->EhDeclaracaoAberta(id))
        SalvarAlteracoes();
}

void GravacaoArmazem::DescartarAlteracoes()
{
    for (const auto& fraco : alteraveis_)
        if (const auto repositorio = fraco.lock())
            repositorio->DescartarAlteracoes();
}

// ---------------------------------------------------------------------------------------
// One change of the store, and one save for the user

bool GravacaoArmazem::CriariaForaDeAlteracao(const IdDeclaracao& id) const
{
    return !emCurso_ && central_ && !central_->Retendo() && !TransacaoArmazem::Pendente() &&
           central_->SeriaCriada(id);
}

// A change an earlier failure could not put back is put back now, before anything else is
// written. Whether or not that works, what memory holds was read beside the half-changed files:
// it is forgotten unwritten, and the operation asked for is not made (the caller hears why and
// may repeat it).
void GravacaoArmazem::FinalizarPendente()
{
    const QString motivo = TransacaoArmazem::RecuperarInterrompida();
    const QString releitura = EsquecerMemoria();
    // The journal's own words say what helps.
    if (TransacaoArmazem::Pendente())
        throw ERepositorioXMLError(QStringLiteral("Nada foi alterado. ") + motivo + releitura);
    if (!motivo.isEmpty())
        throw ERepositorioXMLError(
            motivo + QStringLiteral("\nNada foi alterado desta vez; repita a operação.") + releitura);
    throw ERepositorioXMLError(MensagemDesfeitaAgora() +
                               QStringLiteral(" Nada foi alterado desta vez; repita a operação.") +
                               releitura);
}

// The journal keeps what was stored; memory is forgotten before the files are put back, so that
// nothing held changed can be written over them.
void GravacaoArmazem::AlterarDeclaracoes(const QStringList& identificadores,
                                         const std::function<void()>& alteracao)
{
    // A change made inside another one belongs to it: the outer one writes, confirms or undoes.
    if (emCurso_) {
        for (const QString& identificador : identificadores)
            if (!emCurso_->contains(identificador))
                throw std::logic_error("alteração dentro de outra que não guarda a mesma declaração");
        alteracao();
        return;
    }
    if (TransacaoArmazem::Pendente())
        FinalizarPendente();
    SalvarAlteracoes();
    TransacaoArmazem transacao(identificadores);
    emCurso_ = identificadores;
    QString aviso;
    try {
        // Every save of the change is held in memory and each file written once, before the change
        // stands; a failure of that write undoes it like any other.
        if (central_)
            central_->ReterGravacoes(true);
        alteracao();
        SalvarAlteracoes();
        if (central_) {
            central_->GravarRetidas();
            central_->ReterGravacoes(false);
        }
        aviso = transacao.Confirmar();
        emCurso_.reset();
    } catch (...) {
        emCurso_.reset();
        DescartarAlteracoes();
        const QString naoReposto = transacao.Desfazer();
        const QString releitura = EsquecerMemoria();
        if (!naoReposto.isEmpty())
            throw ERepositorioXMLError(
                QStringLiteral("%1\n%2%3")
                    .arg(MensagemDaFalha(std::current_exception()), naoReposto, releitura));
        RelancarCom(releitura);
    }
    // The change stands: a disk that reported an error after that is told beside it, never as a
    // failed change (the caller goes on as after any change that was made).
    if (!aviso.isEmpty())
        TMsgErro::MostrarAviso(QStringLiteral("%s"), {aviso});
}

// What the saves hold is asked before any write: the index's refusal first, then whether one file
// is written (on its own whole or not at all) or several (under the journal, with the pending list
// changes, which the declaration's document would carry anyway). Nothing held after a refusal or a
// failed write may reach the disk with a later save, this declaration's or another's: memory is
// forgotten, and the user hears that what he typed must be typed again. A file that took its place
// stands: a folder flush the disk refused after that is told beside the save that was made.
void GravacaoArmazem::SalvarDeUmaVez(const IdDeclaracao& id, const std::function<void()>& salvar,
                                     Origem origem)
{
    if (emCurso_ || !central_ || central_->Retendo()) {
        salvar();
        return;
    }
    Reter(id, salvar, origem);
    QString depoisNoLugar;
    try {
        if (central_->ArquivosRetidos() > 1) {
            AlterarDeclaracoes({id.GetIDDeclaracao()}, [] {});
            return;
        }
        central_->GravarRetidas(&depoisNoLugar);
        central_->ReterGravacoes(false);
    } catch (const ERepositorioXMLError& erro) {
        const QString releitura = EsquecerMemoria();
        throw ERepositorioXMLError(erro.Mensagem() + QStringLiteral("\n") +
                                   MensagemGravacaoDescartada(origem) + releitura);
    } catch (...) {
        RelancarCom(EsquecerMemoria());
    }
    if (!depoisNoLugar.isEmpty())
        TMsgErro::MostrarAviso(QStringLiteral("%s"),
                               {TransacaoArmazem::MensagemFeitaComErroDoDisco(depoisNoLugar)});
}

// The save held in memory, and everything that refuses it asked before any write. Refused, nothing
// of it is written and what was typed is forgotten; the user hears both. What the user typed is put
// beside the files only once a change waiting to be put back was: typed as the half-changed files
// show it, it would be undone by that put-back later, after he was told it was saved. A save of
// nothing typed that would write nothing is a look, which writes nothing, a put-back included.
void GravacaoArmazem::Reter(const IdDeclaracao& id, const std::function<void()>& salvar, Origem origem)
{
    central_->ReterGravacoes(true);
    QString recusa;
    try {
        salvar();
        if (origem == Origem::DoPrograma)
            central_->DispensarRetidasInalteradas();
        recusa = ReporAntesDeGravar(id, origem);
        if (recusa.isEmpty()) {
            central_->RecusarRetidas();
            RecusarLigacoesDoDiario(id);
        }
    } catch (const ERepositorioXMLError& erro) {
        recusa = erro.Mensagem() + QStringLiteral("\n") + MensagemGravacaoRecusada(origem);
    } catch (...) {
        RelancarCom(EsquecerMemoria());
    }
    if (!recusa.isEmpty())
        throw ERepositorioXMLError(recusa + EsquecerMemoria());
}

// A change an earlier failure could not put back is put back first, as a change does
// (FinalizarPendente), and the user hears what it did. Failed again, the save is refused in the
// journal's own words, which say what helps. Done, the save goes on only where the put-back left
// every file it was read from as it was; otherwise what it holds was read beside the half-changed
// files, and is not written. Answers the whole refusal, or the empty text when the save may go on.
QString GravacaoArmazem::ReporAntesDeGravar(const IdDeclaracao& id, Origem origem)
{
    if (!TransacaoArmazem::Pendente() || central_->ArquivosRetidos() == 0)
        return {};
    const auto lidos = ComoEstao(id);
    QString reposta = TransacaoArmazem::RecuperarInterrompida();
    if (TransacaoArmazem::Pendente())
        return (origem == Origem::DoPrograma
                    ? QStringLiteral("Repositório XML - Nada foi gravado. ")
                    : QStringLiteral(
                          "Repositório XML - Nada foi gravado, e o que foi digitado para esta gravação foi "
                          "descartado: resolvido o que segue, abra a declaração e digite-o de novo. ")) +
               TransacaoArmazem::MensagemPendente();
    if (reposta.isEmpty())
        reposta = MensagemDesfeitaAgora();
    if (ComoEstao(id) != lidos)
        return reposta + QStringLiteral("\n") + MensagemGravacaoDescartada(origem);
    TMsgErro::MostrarAviso(QStringLiteral("%s"), {reposta});
    return {};
}

// Several files are written under the journal, which keeps the declaration's three documents: a link
// at any of them, written or not, refuses the save, as it would refuse the journal, before anything is
// written.
void GravacaoArmazem::RecusarLigacoesDoDiario(const IdDeclaracao& id) const
{
    if (central_->ArquivosRetidos() <= 1)
        return;
    for (const QString& caminho :
         {TArqTools::CaminhoArquivoDeclaracao(id), TArqTools::CaminhoArquivoGanhosCapital(id),
          TArqTools::CaminhoArquivoVariacaoCambial(id)})
        TransacaoArmazem::RecusarLigacoes(caminho);
}

QString GravacaoArmazem::EsquecerMemoria()
{
    DescartarAlteracoes();
    const QString releitura = central_ ? central_->DescartarMemoria() : QString();
    return releitura.isEmpty() ? QString() : QStringLiteral("\n") + releitura;
}
