#pragma once
// A widget fixture `Base` (a TesteComAplicacao) whose suite runs under the program's own application
// object, `Aplicacao`, instead of a plain one: what the program's object installs (how the keyboard
// is handed back, how what a command lets escape is told) is then at work, as in the program. A test
// program has one application object: a suite that finds another one running keeps it, and
// `aplicacao_` stays empty.

#include <QApplication>
#include <memory>

template <class Base, class Aplicacao> class ComAplicacaoDoPrograma : public Base
{
  protected:
    static void SetUpTestSuite()
    {
        if (!QApplication::instance())
            aplicacao_ = std::make_unique<Aplicacao>(Base::Argc(), Base::Argv());
        Base::SetUpTestSuite();
    }
    static void TearDownTestSuite()
    {
        Base::TearDownTestSuite();
        aplicacao_.reset();
    }

    static inline std::unique_ptr<Aplicacao> aplicacao_;
};
