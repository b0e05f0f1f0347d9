#pragma once
// What the transmission screen offers of a folder, through the same calls it makes.

#include "delivery/gerador_txt.h"
#include "delivery/lugar_da_gravacao.h"
#include "delivery/transmissor_txt.h"
#include "model/excecoes.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <vector>

namespace listagem_transmissao
{

// What the transmission screen offers of a folder, by the bytes of each file, and what it tells:
// the folder finished first, the files it must not offer taken out, as the screen does.
struct Listagem {
    std::vector<QByteArray> oferecidos;
    std::vector<GravacaoNaoConcluida> avisos;
};

inline Listagem Listar(const QString& pasta)
{
    Listagem listagem;
    listagem.avisos = ConcluirGravacoesInterrompidas(pasta);
    QStringList retidos;
    for (const GravacaoNaoConcluida& gravacao : listagem.avisos)
        if (gravacao.reter)
            retidos << gravacao.arquivo;
    TransmissorTXT transmissor;
    try {
        transmissor.ListarUnidade(pasta);
    } catch (const EVeskBase&) {
        return listagem; // no declaration file there
    }
    transmissor.Retirar(retidos);
    for (const ArquivoDeclaracaoListado& arquivo : transmissor.Arquivos()) {
        QFile lido(arquivo.caminho);
        listagem.oferecidos.push_back(lido.open(QIODevice::ReadOnly) ? lido.readAll() : QByteArray());
    }
    return listagem;
}

} // namespace listagem_transmissao
