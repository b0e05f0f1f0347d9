/*
 * Plugs debts into the generic list repository: the traits struct supplies names, messages and the
 * conversion to and from XML, while the repository and the controller add only inherited
 * constructors to their templates.
 */
#pragma once
// Debts in the declaration document: section "Dividas", one "Divida" per debt.

#include "model/divida.h"
#include "persistence/repositorio_lista_xml.h"

struct FabricaDivida {
    static constexpr const char* Secao = "Dividas";
    static constexpr const char* Registro = "Divida";
    // The same order as in a new declaration, where EsqueletoDeclaracaoXML::AcrescentarSecoes
    // appends "Dividas" right after "Bens".
    static constexpr const char* Predecessor = "Bens";
    static constexpr int CodigoCache = 7;
    static constexpr DocumentoSecao Documento = DocumentoSecao::Declaracao;
    // A changed code takes the debt to its sorted place at once.
    static constexpr bool ReordenarAoAtualizar = true;
    static MensagensSecaoXML Mensagens()
    {
        return MensagensSecaoXML::Padrao(QStringLiteral("Dividas"), QStringLiteral("Divida"));
    }

    static void CriarElemento(const Divida& divida, NoXML elemento);
    // The caller owns the result, which is a default debt, not null, when the element is null.
    static std::unique_ptr<Divida> CriarObjeto(NoXML elemento);
    static bool EstaEmBranco(const Divida& divida);
    static QString Codigo(const Divida& divida) { return divida.GetCodigo(); }
};

class RepositorioDividaXML : public RepositorioListaXML<IRepositorioDivida, ColecaoDividas, FabricaDivida>
{
  public:
    using RepositorioListaXML::RepositorioListaXML;
};

class ControladorDividas : public ControladorListaTotais<CadastroDividas>
{
  public:
    using ControladorListaTotais::ControladorListaTotais;
};
