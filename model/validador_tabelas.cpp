// The checks of Validador that compare a code with a reference table.

#include "model/excecoes.h"
#include "model/tabelas.h"
#include "model/validador.h"

namespace
{

// Surrounding spaces are ignored and leading zeros vanish, so "01310100" reads as 1310100. Empty,
// non-numeric or overflowing text returns false and leaves 0 in `numero`, so the result must be
// tested before the number is used.
bool LerNumero(const QString& texto, qlonglong& numero)
{
    bool ok = false;
    numero = texto.trimmed().toLongLong(&ok);
    return ok;
}

// Both ends belong to the range: with bounds 01000000 and 01099999, 1099999 is inside and 1100000
// is not. A row whose bounds are not numbers contains no CEP and raises nothing.
bool CepDentroDaFaixa(const Cep& faixa, qlonglong cep)
{
    qlonglong inicial = 0, final_ = 0;
    return LerNumero(faixa.GetCEPInicial(), inicial) && LerNumero(faixa.GetCEPFinal(), final_) &&
           inicial <= cep && cep <= final_;
}

// The member pointer chooses the table, so the checks built on this differ only in the getter they
// pass. Nothing is returned, so a refusal can reach the caller only as an exception.
void VerificarCodigo(const QString& codigo,
                     std::shared_ptr<IIteratorTabela> (CadastroTabelas::*obterTabela)())
{
    auto cadastro = CadastroTabelas::Instancia();
    // The outer parentheses are required because a call binds tighter than `.*`. The local pointer
    // keeps the table alive while it is checked by reference.
    auto tabela = ((*cadastro).*obterTabela)();
    cadastro->VerificarElemento(ElementoTabela(codigo, QString()), *tabela);
}

} // namespace

void Validador::ValidarCEPMunicipio(const QString& cep, const QString& codigoMunicipio)
{
    const QString mensagem = QStringLiteral("CEP não pertence ao município");
    qlonglong numero = 0;
    // A CEP that is not a number belongs to no municipality.
    if (!LerNumero(cep, numero))
        throw ECepInvalido(mensagem);
    auto ceps = CadastroTabelas::Instancia()->ObterCeps();
    // A matching municipality with the wrong range does not end the search, since another row may
    // cover the CEP. Only the table's code is trimmed, so `codigoMunicipio` must arrive without
    // padding.
    for (const auto& faixa : ceps->GetLista())
        if (faixa->GetCodigoMunicipio().trimmed() == codigoMunicipio && CepDentroDaFaixa(*faixa, numero))
            return;
    throw ECepInvalido(mensagem);
}

void Validador::ValidarOcupacaoPrincipal(const QString& codigo)
{
    CadastroTabelas::Instancia()->VerificarOcupacaoPrincipal(ElementoTabela(codigo, QString()));
}

void Validador::ValidarNaturezaOcupacao(const QString& codigo)
{
    VerificarCodigo(codigo, &CadastroTabelas::ObterNaturezaOcupacao);
}

void Validador::ValidarUF(const QString& codigo)
{
    VerificarCodigo(codigo, &CadastroTabelas::ObterUFs);
}

void Validador::ValidarCondicaoExploracao(const QString& codigo)
{
    VerificarCodigo(codigo, &CadastroTabelas::ObterCondicoesExploracao);
}

void Validador::ValidarTipoAtividadeRural(const QString& codigo)
{
    VerificarCodigo(codigo, &CadastroTabelas::ObterTipoAtividadesRurais);
}

void Validador::ValidarCodigoExterior(const QString& codigo)
{
    auto cadastro = CadastroTabelas::Instancia();
    auto representacoes = cadastro->ObterRepresentacoes();
    Representacao procurada;
    procurada.SetCodigo(codigo);
    cadastro->VerificarRepresentacao(procurada, *representacoes);
}
