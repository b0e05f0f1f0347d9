#pragma once
// Stands in for the message boxes in tests: records every message and answers with the
// replies a test scripted, or with the box's default button when none is left.

#include <QString>
#include <QStringList>
#include <deque>
#include <memory>
#include <vector>

#include "model/msg_erro.h"

class MsgGravador : public IExibidorDialogo
{
  public:
    TResultadoModal Exibir(const TPedidoDialogo& pedido) override;

    // Queued in order; each message shown takes the next one.
    void Responder(TResultadoModal resposta);

    const std::vector<TPedidoDialogo>& Mensagens() const { return mensagens_; }
    QStringList Textos() const;
    const TPedidoDialogo& Ultima() const; // the test fails cleanly when nothing was shown
    void Limpar();

  private:
    std::vector<TPedidoDialogo> mensagens_;
    std::deque<TResultadoModal> respostas_;
};

// Installs a fresh recorder for the lifetime of a test and restores the previous shower.
class EscopoMsgGravador
{
  public:
    EscopoMsgGravador();
    ~EscopoMsgGravador();
    EscopoMsgGravador(const EscopoMsgGravador&) = delete;
    EscopoMsgGravador& operator=(const EscopoMsgGravador&) = delete;

    MsgGravador& operator*() const { return *gravador_; }
    MsgGravador* operator->() const { return gravador_.get(); }

  private:
    std::shared_ptr<MsgGravador> gravador_;
    std::shared_ptr<IExibidorDialogo> anterior_;
};
