#include "model/inventariante.h"

#include <gtest/gtest.h>

static const QString kFichaInventarianteTeste = "Espólio";

static ListaPendencias Pendencias(const QString& cpf, const QString& nome, const QString& endereco)
{
    Inventariante inventariante;
    inventariante.SetCPFInventariante(cpf);
    inventariante.SetNomeInventariante(nome);
    inventariante.SetEndInventariante(endereco);
    ListaPendencias lista;
    inventariante.ObterPendencias(lista);
    return lista;
}

TEST(InventarianteTest, Pendencies)
{
    struct Caso {
        const char* cpf;
        const char* nome;
        const char* endereco;
        ListaPendencias esperado;
    };
    const Caso casos[] = {
        {"", "", "", {}},
        {"11144477735", "Joao Pereira", "", {}},
        {"",
         "",
         "Rua A, 1",
         {Pendencia(true, 0, "Número de inscrição no CPF em branco", "N.º do CPF do Inventariante",
                    kFichaInventarianteTeste)}},
        {"11144477735",
         " ",
         "",
         {Pendencia(true, 0, "Falta nome do inventariante", "Nome do Inventariante",
                    kFichaInventarianteTeste)}},
        {"11144477736",
         "Joao 2",
         "",
         {Pendencia(true, 0, "Número de inscrição no CPF inválido", "N.º do CPF do Inventariante",
                    kFichaInventarianteTeste),
          Pendencia(true, 0, "Nome não pode ter números", "Nome do Inventariante",
                    kFichaInventarianteTeste)}},
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(Pendencias(caso.cpf, caso.nome, caso.endereco), caso.esperado)
            << caso.cpf << "/" << caso.endereco;
}

TEST(InventarianteTest, CPFSetterKeepsDigitsOnly)
{
    Inventariante inventariante;
    inventariante.SetCPFInventariante("111.444.777-35");
    EXPECT_EQ(inventariante.GetCPFInventariante(), "11144477735");
}

class RepositorioInventarianteMemoria : public IRepositorioInventariante
{
  public:
    Inventariante registro;
    Inventariante* Recuperar(const IdDeclaracao&) override { return &registro; }
    void Salvar(const IdDeclaracao&) override {}
    bool CarregarDeclaracao(const IdDeclaracao&) override { return true; }
};

TEST(CadastroInventariantesTest, PendenciesOfTheOneRecord)
{
    auto repositorio = std::make_shared<RepositorioInventarianteMemoria>();
    repositorio->registro.SetEndInventariante("Rua A");
    CadastroInventariantes cadastro(repositorio);
    ListaPendencias lista;
    cadastro.ObterPendencias(IdDeclaracao("1"), lista);
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_EQ(lista[0].GetCampo(), "N.º do CPF do Inventariante");
}
