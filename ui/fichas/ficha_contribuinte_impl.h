#pragma once
// The identification ficha's insides, shared by its units: ficha_contribuinte.cpp (the ficha,
// loading and displays), ficha_contribuinte_layout.cpp (controls and their wiring) and
// ficha_contribuinte_saidas.cpp (field exits and clicks). Private to them.

#include <QString>
#include <functional>
#include <initializer_list>

#include "model/contribuinte.h"
#include "model/id_declaracao.h"
#include "ui/comum/declaracao_aberta.h"
#include "ui/fichas/base/mensagens_ficha.h"
#include "ui/fichas/ficha_contribuinte.h"

class Declaracao;
class Endereco;
class IFachadaVesk;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QRect;
class QWidget;
class TBevelLabel;
class TGridBox;
class TGrupoOpcoes;

struct TFMContribuinte::Impl {
    explicit Impl(TFMContribuinte& ficha) : f(ficha) {}

    TFMContribuinte& f;
    IdDeclaracao* id = nullptr; // borrowed from whoever loaded the ficha
    bool carregando = false;
    bool emAlteracaoUF = false;

    QLineEdit* LBLEDTContribuinte = nullptr;
    QLineEdit* LBLEDTDataNascimento = nullptr;
    QLineEdit* LBLEDTTituloEleitoral = nullptr;
    TGridBox* CBCodigoNaturezaOcupacao = nullptr;
    TBevelLabel* LBLEDTNaturezaOcupacao = nullptr;
    QLineEdit* LBLDescricaoOcupacaoPrincipal = nullptr;
    QToolButton* BtOcupacao = nullptr;
    TBevelLabel* BOcupacaoPrincipal = nullptr;
    TGrupoOpcoes* RGTipoEndereco = nullptr;
    QLabel* LTipo = nullptr;
    TGridBox* gbTipoLogradouros = nullptr;
    QLabel* LEndereco = nullptr;
    QLineEdit* LBLEDTEndereco = nullptr;
    QLineEdit* LBLEDTNumero = nullptr;
    QLineEdit* LBLEDTComplemento = nullptr;
    QLineEdit* LBLEDTBairro = nullptr;
    QLabel* LCEP = nullptr;
    QLineEdit* LBLEDTCEP = nullptr;
    QPushButton* btCEP = nullptr;
    QFrame* PanelBrasil = nullptr;
    TGridBox* GBuf = nullptr;
    TGridBox* gbMunicipio = nullptr;
    QFrame* PanelExterior = nullptr;
    QLabel* LPais = nullptr;
    TGridBox* gbPaises = nullptr;
    QPushButton* BtCodigoExterior = nullptr;
    TBevelLabel* BLEnderecoExterior = nullptr;
    QLineEdit* LBLEDTCidade = nullptr;
    QLabel* LDDDTelefone = nullptr;
    QLineEdit* LBLEDTDDDTelefone = nullptr;
    QLineEdit* LBLEDTTelefone = nullptr;
    TGrupoOpcoes* RGDeclaracaoRetificadora = nullptr;
    QLabel* LReciboAnterior = nullptr;
    QLineEdit* MENumeroReciboDeclaracaoAnter = nullptr;
    TGrupoOpcoes* RGEnderecoDiferente = nullptr;
    QLineEdit* MENumeroReciboUltimaDeclaracao = nullptr;
    // On the form, never shown.
    TGrupoOpcoes* RGDeclaracaoEmConjunto = nullptr;
    QLineEdit* LBLEDTCorreioEletronico = nullptr;
    QLabel* LDDDFax = nullptr;
    QLineEdit* LBLEDTDDDFax = nullptr;
    QLineEdit* LBLEDTFax = nullptr;
    QLineEdit* LBLEDTCPFmeeiro = nullptr;
    QLineEdit* LBLEDAnoObito = nullptr;
    TGridBox* gbCEP = nullptr;

    // --- Building the form ------------------------------------------------------------------
    static constexpr int h = 21; // the height of an edit
    void CriarControles();
    void CriarIdentificacao();
    void CriarEndereco();
    void CriarPaineis();
    void CriarPerguntas();
    void CriarOcultos();
    QLabel* Rotulo(QWidget* pai, const QString& nome, const QString& texto, int x, int y);
    QLineEdit* Edit(QWidget* pai, const QString& nome, const QString& rotulo, QRect area, int ajuda);
    TGridBox* Lista(QWidget* pai, const QString& nome, const QString& rotulo, QRect area, int ajuda);
    void Encadear(std::initializer_list<QLineEdit*> campos);
    void LigarEventos();
    void LigarIdentificacao();
    void LigarEndereco();
    void LigarPerguntas();

    // --- Model access: fetched at each use, the facade's cache may have been renewed -------------
    IFachadaVesk& Fachada() const;
    Contribuinte& Contrib() const;
    Endereco& End() const { return *Contrib().GetEndereco(); }
    Declaracao& Decl() const { return DeclaracaoAberta(*id); }
    void SetNome(const QString& nome) const;
    void SetRetificadora(TSimNao resposta) const;
    void AtualizarPendencias() const;

    // A handler runs only for a loaded ficha and never while the ficha fills its controls.
    void Tratar(const std::function<void()>& acao) const
    {
        if (id && !carregando && !TMsgFicha::Aberta())
            acao();
    }

    // --- Load ---------------------------------------------------------------------------
    void CarregarPerguntas();
    void CarregarTipoLogradouro();
    void CarregarUFMunicipio();
    void CarregarOcupacao();
    void CarregarEndereco();
    void AplicarTipoEndereco(int tipo);

    // --- Displays ---------------------------------------------------------------------------
    QString MostrarNatureza(const QString& codigo);
    QString MostrarOcupacao(const QString& codigo);
    void HabilitarOcupacao(bool habilitar);
    void PreencherMunicipios(const QString& uf);
    void PreencherCEPs(const QString& codigoMunicipio);
    QString CEPUnico() const;
    void VerificarCEPNoMunicipio(const QString& cep) const;

    // --- Exit and click handlers --------------------------------------------------------------
    void SairNome();
    void SairDataNascimento();
    void SairTituloEleitoral();
    void SairNatureza();
    void EscolherNatureza(int linha);
    void SairOcupacao();
    void ClicarOcupacao();
    void MudarUF();
    void SairUF();
    void EscolherUF(int linha);
    void AplicarUF(int linha);
    void EscolherMunicipio(int linha);
    void SairMunicipio();
    void EscolherTipoLogradouro(int linha, bool mostrar);
    void SairCEP();
    void SairDDDTelefone();
    // An exit's refusal of what `campo` shows, told with `palavras`; `guardado`: the declaration
    // holds it already.
    void RecusarSaida(QWidget* campo, const QString& palavras, bool guardado);
    // What the name and the birth date show is what the declaration holds.
    bool NomeGuardado(const QString& nome) const;
    bool DataGuardada(const QString& texto) const;
    // What the ficha's rule asks of the name, the birth date and the state.
    TRecusa RecusaDoNome() const;
    TRecusa RecusaDaDataNascimento() const;
    TRecusa RecusaDaUF() const;
    void SairPais();
    void EscolherPais(int linha);
    void ClicarCodigoExterior();
    void ClicarTipoEndereco(int indice);
    void ClicarRetificadora(int indice);
    void MostrarReciboAnterior(bool mostrar);
    void EntrarPergunta(TGrupoOpcoes* grupo, const std::function<void(TSimNao)>& guardar);
    void SairReciboAnterior();
    void SairReciboUltima();
};

// Tags a control with its help topic.
void Ajuda(QWidget* controle, int contexto);
