#pragma once
// Drawing with QPainter needs a GUI application: a suite that draws starts one for its life,
// unless one already runs.

#include <QGuiApplication>
#include <memory>

template <class Base> class ComAplicacaoGui : public Base
{
  protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char nome[] = "teste";
        static char* argv[] = {nome, nullptr};
        if (!QCoreApplication::instance())
            app_ = std::make_unique<QGuiApplication>(argc, argv);
    }
    static void TearDownTestSuite() { app_.reset(); }

  private:
    static inline std::unique_ptr<QGuiApplication> app_;
};
