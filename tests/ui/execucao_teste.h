#pragma once
// A run of the program over a data folder of its own, as the screens see it: settings that
// point at the tables this build generated, the folder as the start folder, and the run's
// facade installed for the screens. Gone with the object, in the order the program ends a
// run, so no test leaves a facade or a start folder behind for the next one.
//
// Built inside ASSERT_NO_FATAL_FAILURE, a folder that cannot be prepared stops the test
// before it acts on a half-made run.

#include <QDir>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>
#include <memory>

#include "model/declaracao.h"
#include "model/excecoes.h"
#include "model/id_declaracao.h"
#include "model/ini.h"
#include "persistence/fabrica_vesk.h"
#include "persistence/i_fachada_vesk.h"
#include "ui/acesso_fachada.h"

class ExecucaoTeste
{
  public:
    explicit ExecucaoTeste(const QString& pasta,
                           const QString& pastaTabelas = QStringLiteral(VESK_TABLES_BUILD_DIR))
    {
        Preparar(pasta, pastaTabelas);
    }

    ~ExecucaoTeste()
    {
        Encerrar();
        TIni::DefinirPastaInicial(QString());
    }

    ExecucaoTeste(const ExecucaoTeste&) = delete;
    ExecucaoTeste& operator=(const ExecucaoTeste&) = delete;

    const std::shared_ptr<IFachadaVesk>& Fachada() const { return fachada_; }

    // As closing the program and starting it again: pending changes are written, the caches
    // are gone, and what is read afterwards comes from the data folder.
    void Reiniciar()
    {
        Encerrar();
        Iniciar();
    }

  private:
    void Preparar(const QString& pasta, const QString& pastaTabelas)
    {
        ASSERT_FALSE(pasta.isEmpty()) << "no data folder for the run";
        QFile ini(pasta + QStringLiteral("/VESK2006.INI"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly)) << ini.fileName().toStdString();
        ini.write("[DirTabBases]\r\nDir=" + pastaTabelas.toUtf8() + "/\r\n");
        ini.close();
        TIni::DefinirPastaInicial(pasta);
        ASSERT_TRUE(QDir().mkpath(pasta + QStringLiteral("/Dados")));
        Iniciar();
    }

    // The screens reach this run's facade only while it lives: once it is released a late
    // caller gets null, never a second facade built behind the test's back.
    void Iniciar()
    {
        fachada_ = FabricaVesk::ObterFachada();
        std::weak_ptr<IFachadaVesk> daExecucao = fachada_;
        TAcessoFachada::Definir(
            [daExecucao] { return daExecucao.lock(); },
            [daExecucao](IdDeclaracao& id) -> Declaracao& {
                const auto fachada = daExecucao.lock();
                Declaracao* declaracao =
                    fachada ? fachada->RecuperarDeclaracao(std::make_shared<IdDeclaracao>(id)) : nullptr;
                if (!declaracao)
                    throw EErroVesk(QStringLiteral("Nenhuma declaração pode ser aberta neste momento"));
                return *declaracao;
            });
    }

    void Encerrar()
    {
        TAcessoFachada::Definir(nullptr, nullptr);
        fachada_.reset();
        FabricaVesk::LiberarFachada();
    }

    std::shared_ptr<IFachadaVesk> fachada_;
};
