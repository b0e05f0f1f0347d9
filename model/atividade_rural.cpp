/*
 * Checks a code against the reference table chosen by a pointer to member, which is called on the
 * same registry instance that then verifies the element.
 */
#include "model/atividade_rural.h"

#include "model/tabelas.h"

void VerificarCodigoNaTabela(const QString& codigo,
                             std::shared_ptr<IIteratorTabela> (CadastroTabelas::*tabela)(),
                             const QString& mensagem)
{
    RelancarComo<EErroVesk, ElementoTabelaInvalidoException>(
        [&] {
            auto cadastro = CadastroTabelas::Instancia();
            auto cursor = ((*cadastro).*tabela)();
            cadastro->VerificarElemento(ElementoTabela(codigo, QString()), *cursor);
        },
        mensagem);
}
