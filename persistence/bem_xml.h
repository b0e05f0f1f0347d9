#pragma once
// Assets in the declaration document: section "Bens", one "Bem" per asset.

#include "model/bem.h"
#include "persistence/repositorio_lista_xml.h"

struct FabricaBem {
    static constexpr const char* Secao = "Bens";
    static constexpr const char* Registro = "Bem";
    static constexpr const char* Predecessor = "Pagamentos";
    static constexpr int CodigoCache = 0;
    static constexpr DocumentoSecao Documento = DocumentoSecao::Declaracao;
    static constexpr bool ReordenarAoAtualizar = false;
    static MensagensSecaoXML Mensagens()
    {
        return MensagensSecaoXML::Padrao(QStringLiteral("Bens"), QStringLiteral("Bem"));
    }

    static void CriarElemento(const Bem& bem, NoXML elemento);
    static std::unique_ptr<Bem> CriarObjeto(NoXML elemento);
    // Nothing typed: no code, no description, no country, both values 0 (the location alone
    // does not count).
    static bool EstaEmBranco(const Bem& bem);
    static QString Codigo(const Bem& bem) { return bem.GetCodigo(); }
};

class RepositorioBemXML : public RepositorioListaXML<IRepositorioBem, ColecaoBens, FabricaBem>
{
  public:
    using RepositorioListaXML::RepositorioListaXML;
};

class ControladorBens : public ControladorListaTotais<CadastroBens>
{
  public:
    using ControladorListaTotais::ControladorListaTotais;
};
