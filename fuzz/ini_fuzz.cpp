// Arbitrary bytes as the settings file VESK2006.INI: every setting is read, then one preference
// (chosen by the input's length, so that every one is written over the inputs) is written with
// the opposite of what it read and must read back as written, the others keeping their values.
// Anything else, or a crash, is a finding. One write an input, not seven: each is a whole safe
// save of the file, and the other six would test the same road on the same bytes.

#include "model/ini.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace
{

QTemporaryDir& Pasta()
{
    static QTemporaryDir pasta;
    return pasta;
}

struct Preferencia {
    bool (TIni::*ler)() const;
    void (TIni::*gravar)(bool);
};

// The preferences that have both a reader and a writer.
const std::array<Preferencia, 7> Preferencias = {{
    {&TIni::GetOrdPorCPF, &TIni::SetOrdPorCPF},
    {&TIni::GetMostraTelasMensagens, &TIni::SetMostraTelasMensagens},
    {&TIni::GetMostraAnimacaoAbertura, &TIni::SetMostraAnimacaoAbertura},
    {&TIni::GetOrdPagamentoItem, &TIni::SetOrdPagamentoItem},
    {&TIni::GetOrdBemItem, &TIni::SetOrdBemItem},
    {&TIni::GetOrdDividaItem, &TIni::SetOrdDividaItem},
    {&TIni::GetOrdDescendente, &TIni::SetOrdDescendente},
}};

std::array<bool, Preferencias.size()> LerTodas(const TIni& ini)
{
    std::array<bool, Preferencias.size()> valores{};
    for (std::size_t i = 0; i < Preferencias.size(); ++i)
        valores[i] = (ini.*Preferencias[i].ler)();
    return valores;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho)
{
    if (!Pasta().isValid())
        return 0;
    {
        QFile arquivo(QDir(Pasta().path()).filePath(QStringLiteral("VESK2006.INI")));
        if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        arquivo.write(reinterpret_cast<const char*>(dados), static_cast<qint64>(tamanho));
    }
    TIni::DefinirPastaInicial(Pasta().path());
    const auto ini = TIni::Create();
    ini->GetStatusExcecao();
    ini->GetDirAplicacao();
    ini->GetDirDados();
    ini->GetDirTabBases();
    ini->GetPendenciaAberta();
    ini->GetEfetuarLog();
    ini->LerString(QStringLiteral("Dir"), QStringLiteral("DirDados"));

    const std::size_t i = tamanho % Preferencias.size();
    auto esperado = LerTodas(*ini);
    esperado[i] = !esperado[i];
    (ini.get()->*Preferencias[i].gravar)(esperado[i]);
    if (LerTodas(*ini) != esperado)
        std::abort();
    return 0;
}
