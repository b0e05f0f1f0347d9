/*
 * Keeps each dialog request in order, answers it from a queue of scripted replies, and swaps this
 * recorder in for the current shower while a scope object lives.
 */
#include "tests/support/msg_gravador.h"

#include <QStringList>
#include <gtest/gtest.h>

TResultadoModal MsgGravador::Exibir(const TPedidoDialogo& pedido)
{
    mensagens_.push_back(pedido);
    if (respostas_.empty())
        return TMsgErro::RespostaPadrao(pedido);
    const TResultadoModal resposta = respostas_.front();
    respostas_.pop_front();
    return resposta;
}

void MsgGravador::Responder(TResultadoModal resposta)
{
    respostas_.push_back(resposta);
}

QStringList MsgGravador::Textos() const
{
    QStringList textos;
    for (const auto& pedido : mensagens_)
        textos.append(pedido.texto);
    return textos;
}

const TPedidoDialogo& MsgGravador::Ultima() const
{
    // Static because a reference is returned: ADD_FAILURE marks the test failed but lets it run
    // on, so the caller still needs a valid object.
    static const TPedidoDialogo nenhuma{TTipoDialogo::Personalizado, {}, {}, 0, 0, false, {}, {}};
    if (mensagens_.empty()) {
        ADD_FAILURE() << "nenhuma mensagem foi mostrada";
        return nenhuma;
    }
    return mensagens_.back();
}

void MsgGravador::Limpar()
{
    mensagens_.clear();
    respostas_.clear();
}

// The previous shower is read before the new one is installed; nested scopes must end in reverse
// order to restore it.
EscopoMsgGravador::EscopoMsgGravador()
    : gravador_(std::make_shared<MsgGravador>()), anterior_(TMsgErro::Exibidor())
{
    TMsgErro::InstalarExibidor(gravador_);
}

EscopoMsgGravador::~EscopoMsgGravador()
{
    TMsgErro::InstalarExibidor(anterior_);
}
