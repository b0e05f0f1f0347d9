/*
 * Builds list entries from exceptions and tells whether a list holds errors or only warnings.
 */
#include "model/pendencia.h"

#include <algorithm>

Pendencia::Pendencia(bool erro, int item, const QString& mensagem, const QString& campo, const QString& ficha)
    : erro_(erro), mensagem_(mensagem), item_(item), campo_(campo), ficha_(ficha)
{
}

Pendencia Pendencia::CreateExcecao(const std::exception* excecao, int item, const QString& campo,
                                   const QString& ficha)
{
    Pendencia pendencia(false, item, QString(), campo, ficha);
    if (excecao == nullptr)
        return pendencia;
    pendencia.SetErro(dynamic_cast<const EErroVesk*>(excecao) != nullptr);
    // An exception outside EVeskBase offers no Mensagem() here, so its what() text is read as
    // UTF-8.
    if (const auto* vesk = dynamic_cast<const EVeskBase*>(excecao))
        pendencia.SetMensagem(vesk->Mensagem());
    else
        pendencia.SetMensagem(QString::fromUtf8(excecao->what()));
    return pendencia;
}

bool TemErros(const ListaPendencias& lista)
{
    return std::any_of(lista.begin(), lista.end(), [](const Pendencia& p) { return p.GetErro(); });
}

bool TemApenasAvisos(const ListaPendencias& lista)
{
    // An empty list gives false here and in TemErros, so the two together separate nothing
    // pending, warnings only and errors.
    return !lista.empty() && !TemErros(lista);
}
