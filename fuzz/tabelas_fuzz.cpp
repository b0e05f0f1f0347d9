// Arbitrary bytes as a reference-table file: the first byte picks the table, the rest is its
// file (the occupation table's two levels cut at the first byte 0x01). The table is read with
// its checksum checked, then again with the checksum ignored, and every record walked, with
// the saves that rewrite it. Table errors are expected; anything else, or a crash, is a finding.

#include "model/excecoes.h"
#include "model/layouts_tabelas.h"
#include "persistence/repositorio_tabelas.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <functional>

namespace
{

using T = TDefRepositorios;

// The folder is made on the first call and shared by every later input of the process, so each run
// has to clear what the one before it left.
QTemporaryDir& Pasta()
{
    static QTemporaryDir pasta;
    return pasta;
}

// Only EVeskBase and what derives from it stop here; a standard exception passes through and ends
// the run as a finding.
template <class Acao> void Tolerar(Acao&& acao)
{
    try {
        acao();
    } catch (const EVeskBase&) {
    }
}

// Goes forward from position 0 to the end, then jumps back to the last record, so the cursor is
// moved both by steps and directly. The jump is skipped for an empty table, where Quantidade() - 1
// would be -1.
template <class Iterador> void Percorrer(const std::shared_ptr<Iterador>& itens)
{
    itens->SetPosicao(0);
    while (itens->TemProximo())
        itens->Proximo();
    if (itens->Quantidade() > 0)
        itens->SetPosicao(itens->Quantidade() - 1);
}

// Walks the top level, then the sub-table of each composite element that has one. It goes one
// level down: elements inside a sub-table are not opened in turn.
void PercorrerElementos(const std::shared_ptr<IIteratorTabela>& itens)
{
    Percorrer(itens);
    for (const auto& elemento : itens->GetLista())
        if (const auto* composto = dynamic_cast<const ElementoTabelaComposite*>(elemento.get()))
            if (composto->GetSubTabela())
                Percorrer(composto->GetSubTabela());
}

struct Alvo {
    int arquivo;
    std::function<void(RepositorioTabelasArquivo&)> ler;
};

// The position in this array is what the input's first byte selects, modulo the 16 entries: 0x13
// is 19, and 19 % 16 = 3 gives OcupPrincipal1. Inserting or reordering entries makes saved inputs
// exercise another table.
const Alvo Alvos[] = {
    {T::UFs,
     [](auto& r) {
         PercorrerElementos(r.ObterUFs());
         r.SalvarUFs();
     }},
    {T::NaturezaOcupacao,
     [](auto& r) {
         PercorrerElementos(r.ObterNaturezaOcupacao());
         r.SalvarNaturezaOcupacao();
     }},
    {T::Representacoes,
     [](auto& r) {
         Percorrer(r.ObterRepresentacoes());
         r.SalvarRepresentacoes();
     }},
    {T::OcupPrincipal1,
     [](auto& r) {
         PercorrerElementos(r.ObterOcupacaoPrincipal());
         r.SalvarOcupacaoPrincipal();
     }},
    {T::Dependencias,
     [](auto& r) {
         PercorrerElementos(r.ObterDependencias());
         r.SalvarDependencias();
     }},
    {T::TipoBens,
     [](auto& r) {
         PercorrerElementos(r.ObterTipoBens());
         r.SalvarTipoBens();
     }},
    {T::TipoDivida,
     [](auto& r) {
         PercorrerElementos(r.ObterTipoDivida());
         r.SalvarTipoDivida();
     }},
    {T::TipoPagamentos, [](auto& r) { PercorrerElementos(r.ObterTipoPagamentos()); }},
    {T::TipoAtividadesRurais, [](auto& r) { PercorrerElementos(r.ObterTipoAtividadesRurais()); }},
    {T::CondicoesExploracao, [](auto& r) { PercorrerElementos(r.ObterCondicoesExploracao()); }},
    {T::Bancos, [](auto& r) { PercorrerElementos(r.ObterBancos()); }},
    {T::TipoBensAR, [](auto& r) { PercorrerElementos(r.ObterTipoBensAR()); }},
    {T::Paises, [](auto& r) { PercorrerElementos(r.ObterPaises()); }},
    {T::Municipios, [](auto& r) { PercorrerElementos(r.ObterMunicipios()); }},
    {T::TipoLogradouros, [](auto& r) { PercorrerElementos(r.ObterTipoLogradouros()); }},
    {T::Ceps, [](auto& r) { Percorrer(r.ObterCeps()); }},
};

void Gravar(int tabela, const QByteArray& conteudo)
{
    QFile arquivo(RepositorioTabelasArquivo::CaminhoTabela(Pasta().path(), tabela));
    if (arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
        arquivo.write(conteudo);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho)
{
    // An empty input has no byte to pick the table with, and tamanho - 1 below would wrap around.
    if (!Pasta().isValid() || tamanho == 0)
        return 0;
    const Alvo& alvo = Alvos[dados[0] % std::size(Alvos)];
    const QByteArray conteudo(reinterpret_cast<const char*>(dados + 1), static_cast<qsizetype>(tamanho - 1));
    // Removing the folder keeps a table of an earlier input from being read in this one; it goes
    // with its contents, so it is made again before anything is written.
    QDir(Pasta().path()).removeRecursively();
    QDir().mkpath(Pasta().path());
    // The bytes 03 41 01 42 put "A" in the first level's file and "B" in the second's. Without a
    // cut the second file still exists, but empty.
    if (alvo.arquivo == T::OcupPrincipal1) {
        const qsizetype corte = conteudo.indexOf('\x01');
        Gravar(T::OcupPrincipal1, corte < 0 ? conteudo : conteudo.left(corte));
        Gravar(T::OcupPrincipal2, corte < 0 ? QByteArray() : conteudo.mid(corte + 1));
    } else
        Gravar(alvo.arquivo, conteudo);
    // Each pass has its own repository, so the second loads from the disk again, reading whatever
    // the saves of the first left there.
    for (bool ignorar : {false, true}) {
        RepositorioTabelasArquivo repositorio(Pasta().path());
        repositorio.SetIgnorarChecksum(ignorar);
        // An error while walking also skips the save that follows it in the same entry.
        Tolerar([&] { alvo.ler(repositorio); });
    }
    return 0;
}
