#pragma once
// The composition root: builds, once per run, the central repository, one repository per
// section, the reference tables, one registry per section and one controller per ficha, links
// them and hands the controllers to the facade.
//
// Ownership: the facade owns every controller; a controller owns the registry of its own
// section where it was written to; the registries several controllers borrow live in
// CadastrosCompartilhados, which the facade also owns and frees after the controllers.
// Repositories are shared: a section repository lives as long as the registries (and the
// linked repositories) that hold it, the central repository as long as any section does.

#include "persistence/i_fachada_vesk.h"

#include <QString>

#include <memory>

class FachadaVesk;
class RepositorioVeskXML;
class CadastroDeclaracoes;
class CadastroTabelas;
class CadastroInventariantes;
class CadastroRendaVariavel;
class CadastroBensAR;
class CadastroDividasAR;
class CadastroRebanhoAR;
class CadastroReceitasDespesasAR;
class CadastroReceitasDespesasExteriorAR;

struct CadastrosCompartilhados {
    CadastrosCompartilhados();
    ~CadastrosCompartilhados();
    CadastrosCompartilhados(const CadastrosCompartilhados&) = delete;
    CadastrosCompartilhados& operator=(const CadastrosCompartilhados&) = delete;

    std::shared_ptr<RepositorioVeskXML> central;
    std::shared_ptr<CadastroTabelas> tabelas;
    std::unique_ptr<CadastroDeclaracoes> declaracoes;
    std::unique_ptr<CadastroInventariantes> inventariantes;
    std::unique_ptr<CadastroRendaVariavel> rendaVariavel;
    std::unique_ptr<CadastroBensAR> bensAR;
    std::unique_ptr<CadastroDividasAR> dividasAR;
    std::unique_ptr<CadastroRebanhoAR> rebanhoAR;
    std::unique_ptr<CadastroReceitasDespesasAR> receitasDespesasAR;
    std::unique_ptr<CadastroReceitasDespesasExteriorAR> receitasDespesasExteriorAR;
};

class FabricaVesk
{
  public:
    FabricaVesk() = delete;

    // The facade of the run (the same object on every call); the entry point of the screens,
    // importers, the declaration-file writer and printing.
    static std::shared_ptr<IFachadaVesk> ObterFachada();
    // Builds and wires the graph behind a new facade. The data folder and the reference-table
    // folder are the settings' (TIni).
    static void MontarFachada(FachadaVesk& fachada);
    // Lets the run's facade go: pending changes are saved and the graph is freed once no
    // caller holds the facade any more.
    static void LiberarFachada();
    // What the store could not do as the facade was built (the index brought in line with the data
    // folder but its write refused: a link where it should be, say), for the start to tell with what
    // helps; empty when it did all. Told once.
    static QString TomarAvisoDaAbertura();
};
