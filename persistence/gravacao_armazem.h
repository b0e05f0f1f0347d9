#pragma once
// What a save of the store writes and what it forgets: the one place that keeps every save for the
// user and every change of stored declarations whole or not at all, as a database's pager does. The
// facade (fachada_vesk.h) and through it every screen ask it; nothing else decides when a held
// document reaches the disk or when memory is forgotten unwritten.
//
// Three things make a save whole. The central repository holds what a save or a change writes in
// memory (RepositorioVeskXML::ReterGravacoes) and writes each file once at its end; the list
// repositories keep their changes not yet written (repositorio_alteravel.h), which belong to the
// open declaration and are written as one save of it; and a change of several files runs under the
// data folder's journal (transacao_armazem.h), which puts every file back when it fails. Whatever
// was refused or failed is never written afterwards, by a later save of this declaration or of
// another: memory is forgotten unwritten, and the user hears that what he typed must be typed again.

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class IdDeclaracao;
class IRepositorioAlteravel;
class RepositorioVeskXML;

class GravacaoArmazem
{
  public:
    // The central repository whose documents the saves hold and write. Not owned: it lives as long
    // as the facade's shared registries, which outlive every save.
    void DefinirCentral(RepositorioVeskXML* central);

    // A list repository whose changes are written before the declaration is closed, copied or
    // checked, before another one is opened, and at the end of the run. Not owned: the repository
    // lives as long as its registry.
    void RegistrarRepositorioAlteravel(std::weak_ptr<IRepositorioAlteravel> repositorio);
    // Whether a list repository holds changes of the open declaration not yet written.
    bool TemAlteracoesPendentes() const;
    // Every registered repository writes its changes, as one save of the open declaration; all are
    // tried, the first failure is raised afterwards.
    void SalvarAlteracoes();
    // The same, unless id is the declaration open (the one the changes belong to).
    void SalvarAlteracoesDeOutra(const IdDeclaracao& id);
    // The pending changes are forgotten unwritten: their declaration is closed or deleted.
    void DescartarAlteracoes();

    // IFachadaVesk::AlterarDeclaracoes and IFachadaVesk::SalvarDeUmaVez (i_fachada_vesk.h). A save
    // refused before anything was written says so (a refusal, never a failed write) and, as a failed
    // one does, that what was typed was discarded and must be typed again. While a change an earlier
    // failure could not put back waits, a save puts it back first, as a change does, and goes on
    // when the put-back left the files it was read from as they were; a save of nothing typed that
    // would write nothing (a look) puts nothing back.
    // What a save holds: what the user typed, or only what the program set itself
    // (IFachadaVesk::SalvarSemDigitacao). Only the first, refused or failed, is told as typing lost.
    enum class Origem { Digitada, DoPrograma };
    void AlterarDeclaracoes(const QStringList& identificadores, const std::function<void()>& alteracao);
    void SalvarDeUmaVez(const IdDeclaracao& id, const std::function<void()>& salvar,
                        Origem origem = Origem::Digitada);
    // SalvarDeUmaVez of the open declaration; `salvar` alone when none is open.
    void SalvarDaAberta(const std::function<void()>& salvar, Origem origem);
    // Whether asking for id now creates it outside any change or save: that creation is then made a
    // change of its own. While a journal waits to be put back it is not: it is refused as any save is.
    bool CriariaForaDeAlteracao(const IdDeclaracao& id) const;

  private:
    [[noreturn]] void FinalizarPendente();
    void Reter(const IdDeclaracao& id, const std::function<void()>& salvar, Origem origem);
    QString ReporAntesDeGravar(const IdDeclaracao& id, Origem origem);
    void RecusarLigacoesDoDiario(const IdDeclaracao& id) const;
    // What memory holds of the store is forgotten unwritten: pending changes, the open declaration,
    // the documents read and what a change held; the next read finds what is stored. Answers what
    // reading the index again has to tell (a declaration it left out of the list, which one and
    // why), to be told after what made memory be forgotten, on a line of its own; empty when nothing.
    [[nodiscard]] QString EsquecerMemoria();

    std::vector<std::weak_ptr<IRepositorioAlteravel>> alteraveis_;
    // The declarations of the change of the store running now, if one is.
    std::optional<QStringList> emCurso_;
    RepositorioVeskXML* central_ = nullptr;
};
