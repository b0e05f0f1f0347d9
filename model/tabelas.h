#pragma once
// Reference tables (states, municipalities, CEP ranges, countries, occupations, kinds of
// assets, debts and payments, banks...): their records, the cursors that walk them, the
// storage interface and the process-wide registry through which the model reaches them.

#include <QString>
#include <memory>
#include <vector>

// A code and its description; every field is kept right-trimmed as read from the table.
class ElementoTabela
{
  public:
    ElementoTabela() = default;
    ElementoTabela(const QString& codigo, const QString& descricao) : codigo_(codigo), descricao_(descricao)
    {
    }
    virtual ~ElementoTabela() = default;

    const QString& GetCodigo() const { return codigo_; }
    void SetCodigo(const QString& v) { codigo_ = v; }
    const QString& GetDescricao() const { return descricao_; }
    void SetDescricao(const QString& v) { descricao_ = v; }

  private:
    QString codigo_;
    QString descricao_;
};

// The records of one table. A table owns its records; cursors share the table, so a record
// handed out stays valid while any cursor over its table is alive.
template <class T> using ListaTabela = std::vector<std::unique_ptr<T>>;

// The cursor shape shared by every reference table. Proximo past the end is a caller
// error; it answers nullptr instead of reading outside the list.
template <class T> class IIteradorCursor
{
  public:
    virtual ~IIteradorCursor() = default;
    virtual T* Proximo() = 0;
    virtual bool TemProximo() const = 0;
    virtual void SetPosicao(int posicao) = 0;
    virtual int Quantidade() const = 0;
    virtual const ListaTabela<T>& GetLista() const = 0;
};

class IIteratorTabela : public IIteradorCursor<ElementoTabela>
{
};

// A level-1 occupation: its children (level 2) hang from it as a sub-table.
class ElementoTabelaComposite : public ElementoTabela
{
  public:
    explicit ElementoTabelaComposite(std::shared_ptr<IIteratorTabela> subTabela, const QString& codigo = {},
                                     const QString& descricao = {})
        : ElementoTabela(codigo, descricao), subTabela_(std::move(subTabela))
    {
    }

    std::shared_ptr<IIteratorTabela> GetSubTabela() const { return subTabela_; }

  private:
    std::shared_ptr<IIteratorTabela> subTabela_;
};

// A foreign representation (consulate or embassy) of the address abroad.
class Representacao
{
  public:
    const QString& GetCodigo() const { return codigo_; }
    void SetCodigo(const QString& v) { codigo_ = v; }
    const QString& GetCidade() const { return cidade_; }
    void SetCidade(const QString& v) { cidade_ = v; }
    const QString& GetPais() const { return pais_; }
    void SetPais(const QString& v) { pais_ = v; }
    const QString& GetDescricao() const { return descricao_; }
    void SetDescricao(const QString& v) { descricao_ = v; }

  private:
    QString codigo_;
    QString cidade_;
    QString pais_;
    QString descricao_;
};

// One postal-code range of a municipality; a municipality may have several.
class Cep
{
  public:
    const QString& GetCodigoMunicipio() const { return codigoMunicipio_; }
    void SetCodigoMunicipio(const QString& v) { codigoMunicipio_ = v; }
    const QString& GetCEPInicial() const { return cepInicial_; }
    void SetCEPInicial(const QString& v) { cepInicial_ = v; }
    const QString& GetCEPFinal() const { return cepFinal_; }
    void SetCEPFinal(const QString& v) { cepFinal_ = v; }

  private:
    QString codigoMunicipio_;
    QString cepInicial_;
    QString cepFinal_;
};

// A level-2 occupation as stored, flat, with the code of its level-1 parent.
class OcupacaoPrincipalNivel2
{
  public:
    const QString& GetCodigoNivel1() const { return codigoNivel1_; }
    void SetCodigoNivel1(const QString& v) { codigoNivel1_ = v; }
    const QString& GetCodigo() const { return codigo_; }
    void SetCodigo(const QString& v) { codigo_ = v; }
    const QString& GetDescricao() const { return descricao_; }
    void SetDescricao(const QString& v) { descricao_ = v; }

  private:
    QString codigoNivel1_;
    QString codigo_;
    QString descricao_;
};

class IIteratorRepresentacao : public IIteradorCursor<Representacao>
{
};
class IIteratorCEP : public IIteradorCursor<Cep>
{
};

// A cursor over a shared table; it starts at the first record.
template <class T, class Interface> class ColecaoCursor : public Interface
{
  public:
    explicit ColecaoCursor(std::shared_ptr<const ListaTabela<T>> lista)
        : lista_(lista ? std::move(lista) : std::make_shared<const ListaTabela<T>>())
    {
    }

    T* Proximo() override { return TemProximo() ? (*lista_)[posicao_++].get() : nullptr; }
    bool TemProximo() const override { return posicao_ >= 0 && posicao_ < Quantidade(); }
    void SetPosicao(int posicao) override { posicao_ = posicao; }
    int Quantidade() const override { return static_cast<int>(lista_->size()); }
    const ListaTabela<T>& GetLista() const override { return *lista_; }

  private:
    std::shared_ptr<const ListaTabela<T>> lista_;
    int posicao_ = 0;
};

class ColecaoElementosTabela : public ColecaoCursor<ElementoTabela, IIteratorTabela>
{
  public:
    using ColecaoCursor::ColecaoCursor;
};
class ColecaoRepresentacao : public ColecaoCursor<Representacao, IIteratorRepresentacao>
{
  public:
    using ColecaoCursor::ColecaoCursor;
};
class ColecaoCEP : public ColecaoCursor<Cep, IIteratorCEP>
{
  public:
    using ColecaoCursor::ColecaoCursor;
};

// Where the tables come from. Every Obter* answers a new cursor at the first record.
class IRepositorioTabelas
{
  public:
    virtual ~IRepositorioTabelas() = default;

    virtual void SetIgnorarChecksum(bool ignorar) = 0;
    virtual bool GetIgnorarChecksum() const = 0;

    virtual std::shared_ptr<IIteratorTabela> ObterNaturezaOcupacao() = 0;
    // Level-1 occupations as ElementoTabelaComposite, level 2 in their sub-tables.
    virtual std::shared_ptr<IIteratorTabela> ObterOcupacaoPrincipal() = 0;
    virtual std::shared_ptr<IIteratorRepresentacao> ObterRepresentacoes() = 0;
    virtual std::shared_ptr<IIteratorCEP> ObterCeps() = 0;
    virtual std::shared_ptr<IIteratorTabela> ObterUFs() = 0;
    virtual std::shared_ptr<IIteratorTabela> ObterMunicipios() = 0;
    virtual std::shared_ptr<IIteratorTabela> ObterPaises() = 0;
    virtual std::shared_ptr<IIteratorTabela> ObterTipoLogradouros() = 0;
    virtual std::shared_ptr<IIteratorTabela> ObterDependencias() = 0;
    virtual std::shared_ptr<IIteratorTabela> ObterTipoBens() = 0;
    virtual std::shared_ptr<IIteratorTabela> ObterTipoBensAR() = 0;
    virtual std::shared_ptr<IIteratorTabela> ObterTipoDivida() = 0;
    virtual std::shared_ptr<IIteratorTabela> ObterTipoPagamentos() = 0;
    virtual std::shared_ptr<IIteratorTabela> ObterTipoAtividadesRurais() = 0;
    virtual std::shared_ptr<IIteratorTabela> ObterCondicoesExploracao() = 0;
    virtual std::shared_ptr<IIteratorTabela> ObterBancos() = 0;

    // Checks every table, in the order of the Obter* above, raising on the first one that does
    // not hold; what it checked is then what every Obter* answers. Loading each table is the
    // plain way, and what a repository without a cheaper check does.
    virtual void ConferirTabelas();

    virtual void SalvarUFs() = 0;
    virtual void SalvarNaturezaOcupacao() = 0;
    virtual void SalvarRepresentacoes() = 0;
    virtual void SalvarOcupacaoPrincipal() = 0;
    virtual void SalvarDependencias() = 0;
    virtual void SalvarTipoBens() = 0;
    virtual void SalvarTipoDivida() = 0;
};

// The one registry of reference tables of the process. Whoever builds it keeps it alive
// by holding the pointer Criar returns; when the last holder lets go, Instancia fails again.
class CadastroTabelas
{
  public:
    // Answers the living instance (now over `repositorio`) or a new one; the checksum
    // check is switched on either way.
    static std::shared_ptr<CadastroTabelas> Criar(std::shared_ptr<IRepositorioTabelas> repositorio);
    // Raises ECadastroTabelas when no instance is alive.
    static std::shared_ptr<CadastroTabelas> Instancia();

    ~CadastroTabelas();
    CadastroTabelas(const CadastroTabelas&) = delete;
    CadastroTabelas& operator=(const CadastroTabelas&) = delete;

    std::shared_ptr<IIteratorTabela> ObterNaturezaOcupacao();
    std::shared_ptr<IIteratorTabela> ObterOcupacaoPrincipal();
    std::shared_ptr<IIteratorRepresentacao> ObterRepresentacoes();
    std::shared_ptr<IIteratorCEP> ObterCeps();
    std::shared_ptr<IIteratorTabela> ObterUFs();
    std::shared_ptr<IIteratorTabela> ObterMunicipios();
    std::shared_ptr<IIteratorTabela> ObterPaises();
    std::shared_ptr<IIteratorTabela> ObterTipoLogradouros();
    std::shared_ptr<IIteratorTabela> ObterDependencias();
    std::shared_ptr<IIteratorTabela> ObterTipoBens();
    std::shared_ptr<IIteratorTabela> ObterTipoBensAR();
    std::shared_ptr<IIteratorTabela> ObterTipoDivida();
    std::shared_ptr<IIteratorTabela> ObterTipoPagamentos();
    std::shared_ptr<IIteratorTabela> ObterTipoAtividadesRurais();
    std::shared_ptr<IIteratorTabela> ObterCondicoesExploracao();
    std::shared_ptr<IIteratorTabela> ObterBancos();
    // Every table checked at once, so that a damaged one is found at start and not mid-typing.
    void ConferirTabelas();

    // Walk the cursor from where it stands; raise ElementoTabelaInvalidoException when no
    // record carries exactly that code.
    void VerificarElemento(const ElementoTabela& elemento, IIteratorTabela& tabela) const;
    // Whether the table holds that code, from the iterator's position on; never raises for a
    // missing code (a check made for every record of a long list).
    bool ContemCodigo(const QString& codigo, IIteratorTabela& tabela) const;
    void VerificarRepresentacao(const Representacao& representacao, IIteratorRepresentacao& tabela) const;
    // Only level-2 codes count: a level-1 code is not an occupation one can choose.
    void VerificarOcupacaoPrincipal(const ElementoTabela& elemento);

  private:
    explicit CadastroTabelas(std::shared_ptr<IRepositorioTabelas> repositorio);
    void UsarRepositorio(std::shared_ptr<IRepositorioTabelas> repositorio);

    std::shared_ptr<IRepositorioTabelas> repositorio_;
};
