#pragma once
// What the rural list fichas (properties, assets, debts) add to the list protocol. One object
// serves the "Brasil" and the "Exterior" nodes of the tree: at every load it reads the group of
// the node the user chose (through the main window), retitles itself and addresses that
// group's list. Leaving one group for the other first removes the empty records left in the
// group left and saves it; a record of one group is never shown under the other. An empty record
// the declaration's file holds (another program left it blank) is never removed so: only what the
// session made and left empty goes, and a look writes nothing.
//
// Other differences from the protocol: an untouched new record is dropped only while it is
// still empty, a deletion is written at once, and once Encerrar removed a pending record the
// exits of the value fields save nothing until the next load (the closing flag).

#include <QString>

#include "model/atividade_rural.h"
#include "ui/fichas/base/ficha_lista.h"
#include "ui/principal/janela_principal.h"

template <class T> class TFichaListaAR : public TFichaLista<T>
{
  public:
    // "Brasil" or "Exterior": the group whose list the ficha holds.
    const QString& Grupo() const { return grupo_; }
    bool Exterior() const { return grupo_ == PaisExterior; }
    bool Encerrando() const { return encerrando_; }

  protected:
    // `tituloRural`: the caption without its " - Brasil"/" - Exterior" ending. `encerrando` is
    // the class's closing flag.
    TFichaListaAR(const QString& tituloRural, bool& novoPendente, bool& encerrando)
        : TFichaLista<T>(TituloDoGrupo(tituloRural, PaisBrasil), novoPendente), tituloRural_(tituloRural),
          encerrando_(encerrando)
    {
    }

    static QString TituloDoGrupo(const QString& tituloRural, const QString& grupo)
    {
        return tituloRural + QStringLiteral(" - ") + grupo;
    }

    // The group of the selected node; shown outside the main window, the ficha keeps the one
    // it has (Brasil at first).
    void LerGrupo()
    {
        QString grupo;
        if (IJanelaPrincipal* janela = this->JanelaPrincipal())
            grupo = janela->GrupoSelecionado();
        if (grupo == PaisBrasil || grupo == PaisExterior)
            grupo_ = grupo;
        else if (grupo_.isEmpty())
            grupo_ = PaisBrasil;
    }
    void Retitular() { this->SetTitulo(TituloDoGrupo(tituloRural_, grupo_)); }
    // The group served until now becomes the last one loaded.
    void LembrarGrupo()
    {
        if (!grupo_.isEmpty())
            ultimoGrupo_ = grupo_;
    }
    void LimparEncerramento() { encerrando_ = false; }

    // Back in the group left, when the node chosen belongs to the other one: its empty records
    // go and the group is saved; then the group of the node chosen is read again.
    void TrocarDeGrupo()
    {
        if (!this->itens_ || ultimoGrupo_.isEmpty() || ultimoGrupo_ == grupo_)
            return;
        this->novoPendente_ = false;
        this->novo_ = nullptr;
        grupo_ = ultimoGrupo_;
        this->Recuperar();
        PurgarVazios();
        this->Efetivar();
        LerGrupo();
    }

    // Every empty record of the list the file does not keep, from the last one to the first.
    void PurgarVazios()
    {
        for (int indice = this->Quantidade() - 1; indice >= 0; --indice) {
            if (indice >= this->Quantidade())
                continue;
            this->atual_ = this->itens_->Obter(indice);
            if (this->atual_ && Vazio(*this->atual_) && !Guardado(*this->atual_))
                this->DescartarAtual();
        }
        this->atual_ = this->Quantidade() > 0 ? this->itens_->Primeiro() : nullptr;
    }

    virtual bool Vazio(const T& item) const = 0;
    // Whether the declaration's file keeps the record as the list holds it (the facade's answer).
    virtual bool Guardado(const T& item) const = 0;

    bool NovoDescartavel(const T& item) const override { return Vazio(item); }
    bool ExclusaoEfetiva() const override { return true; }
    void AoEncerrarDescartando() override { encerrando_ = true; }

  private:
    QString tituloRural_;
    QString grupo_;
    QString ultimoGrupo_;
    bool& encerrando_;
};
