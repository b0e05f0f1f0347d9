#pragma once
// The exceptions the model, the fichas and the storage exchange. Each carries only the
// message shown to the user.

#include <QString>
#include <stdexcept>

// Base of everything the program raises on purpose; keeps the message as QString so that
// accented text survives untouched.
class EVeskBase : public std::runtime_error
{
  public:
    explicit EVeskBase(const QString& mensagem)
        : std::runtime_error(mensagem.toStdString()), mensagem_(mensagem)
    {
    }
    const QString& Mensagem() const noexcept { return mensagem_; }

  private:
    QString mensagem_;
};

#define VESK_EXCECAO(Nome, Pai)                                                                              \
    class Nome : public Pai                                                                                  \
    {                                                                                                        \
      public:                                                                                                \
        using Pai::Pai;                                                                                      \
    };

// Pendency exceptions: an error blocks recording, a warning only asks.
VESK_EXCECAO(Evesk, EVeskBase)
VESK_EXCECAO(EErroVesk, Evesk)
VESK_EXCECAO(EAvisoVesk, Evesk)
VESK_EXCECAO(ENaoCompletaVesk, Evesk)

// Departure-declaration date checks.
VESK_EXCECAO(EDataNaoResidente, EErroVesk)
VESK_EXCECAO(EDataResidente, EErroVesk)
VESK_EXCECAO(EDataPosteriorSaida, EErroVesk)
VESK_EXCECAO(EDataDiferenteExercicio, EErroVesk)

// Field validation.
VESK_EXCECAO(EInvalido, EVeskBase)
VESK_EXCECAO(ENIInvalido, EInvalido)
VESK_EXCECAO(ECpfInvalido, ENIInvalido)
VESK_EXCECAO(ECNPJInvalido, ENIInvalido)
VESK_EXCECAO(ETituloEleitorInvalido, ENIInvalido)
VESK_EXCECAO(ENomeInvalido, EInvalido)
VESK_EXCECAO(ENomeEspolioInvalido, ENomeInvalido)
VESK_EXCECAO(EDataInvalida, EInvalido)
VESK_EXCECAO(EDDDInvalido, EInvalido)
VESK_EXCECAO(EEmail, EInvalido)
VESK_EXCECAO(ECepInvalido, EInvalido)
VESK_EXCECAO(EValorMonetarioInvalido, EInvalido)
VESK_EXCECAO(EValorMonetarioNegativo, EValorMonetarioInvalido)
VESK_EXCECAO(ECadastroTabelas, EInvalido)
VESK_EXCECAO(ENumericoNaoPreenchido, EInvalido)
VESK_EXCECAO(ENumeroReciboInvalido, EInvalido)

VESK_EXCECAO(ENaturezaOcupacaoEspolio, EVeskBase)

class ElementoTabelaInvalidoException : public EVeskBase
{
  public:
    ElementoTabelaInvalidoException() : EVeskBase(QStringLiteral("Elemento não encontrado na tabela")) {}
    using EVeskBase::EVeskBase;
};

// A numbered list whose numbering reached the highest order number there is: no new item can be
// numbered, so none joins the list. The words tell the numbering, not an item: the number that
// reached the top may be held by no item of the list (the stored last number alone, an addition
// cancelled, the item that held it deleted).
class ENroOrdemEsgotado : public EVeskBase
{
  public:
    ENroOrdemEsgotado()
        : EVeskBase(
              QStringLiteral("Não é possível incluir um novo item nesta lista: a numeração da lista já "
                             "chegou ao maior número de ordem possível (2147483647), e nenhum novo item "
                             "pode ser numerado."))
    {
    }
};

// Storage failures; the message begins "Repositório XML - ".
VESK_EXCECAO(ERepositorioXMLError, EVeskBase)

// Reference-table files: a missing or damaged file (the installation is corrupted) and a
// failed write.
VESK_EXCECAO(EInOutError, EVeskBase)
VESK_EXCECAO(EInOutBasesError, EInOutError)

// A command the user abandoned (Cancel in one of its dialogs): it ends the command quietly,
// never reaching the user as a message.
VESK_EXCECAO(ECancelamento, EVeskBase)

#undef VESK_EXCECAO
