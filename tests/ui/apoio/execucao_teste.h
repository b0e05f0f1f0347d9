#pragma once
// A run of the program over a data folder of its own, as the screens see it: settings that
// point at the tables this build generated, the folder as the start folder, and the run's
// facade, the one the screens obtain from FabricaVesk. Gone with the object, in the order the
// program ends a run, so no test leaves a facade or a start folder behind for the next one.
//
// Built inside ASSERT_NO_FATAL_FAILURE, a folder that cannot be prepared stops the test
// before it acts on a half-made run.

#include <QDir>
#include <QFile>
#include <QString>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "model/ini.h"
#include "persistence/fabrica_vesk.h"
#include "persistence/i_fachada_vesk.h"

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
    // The same, running `entreExecucoes` while no run holds the data folder (to put files there).
    void Reiniciar(const std::function<void()>& entreExecucoes)
    {
        Encerrar();
        entreExecucoes();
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

    void Iniciar() { fachada_ = FabricaVesk::ObterFachada(); }

    void Encerrar()
    {
        fachada_.reset();
        FabricaVesk::LiberarFachada();
    }

    std::shared_ptr<IFachadaVesk> fachada_;
};
