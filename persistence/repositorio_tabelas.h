#pragma once
// The reference tables as fixed-width Windows-1252 text files in the tables folder, one file
// per table, each closed by a checksum line (the codes 16 and 12 and the 10-digit sum of the
// bytes of every data line). Tables load on first request and stay loaded.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>

#include "model/tabelas.h"

class RepositorioTabelasArquivo : public IRepositorioTabelas
{
  public:
    // One record of a table file as the texts of its columns, column 1 first.
    using Registros = QList<QStringList>;

    explicit RepositorioTabelasArquivo(const QString& pastaTabelas);
    ~RepositorioTabelasArquivo() override;

    // The file of a table: the folder, the layout's name and ".txt".
    static QString CaminhoTabela(const QString& pastaTabelas, int tabela);
    // The two leading codes and the sum, left-padded with "0" to 10 digits (no line end).
    static QByteArray LinhaChecksum(quint64 soma);
    // The data line of one record: record width plus one characters, columns blank-padded
    // or cut to their widths.
    static QString FormatarLinha(int tabela, const QStringList& colunas);
    // 0 when the file was read whole and its checksum matches, else -1; `registros` holds
    // what could be read either way.
    static int LerArquivo(Registros& registros, const QString& caminho, int tabela);
    // The verdict LerArquivo gives on the file's bytes, with no record built.
    static bool ChecksumConfere(const QByteArray& conteudo);
    // Rewrites the file (creating its folder) only once every line is built; 0 or -1.
    static int GravarArquivo(const Registros& registros, int tabela, const QString& caminho);

    void SetIgnorarChecksum(bool ignorar) override { ignorarChecksum_ = ignorar; }
    bool GetIgnorarChecksum() const override { return ignorarChecksum_; }

    std::shared_ptr<IIteratorTabela> ObterNaturezaOcupacao() override;
    std::shared_ptr<IIteratorTabela> ObterOcupacaoPrincipal() override;
    std::shared_ptr<IIteratorRepresentacao> ObterRepresentacoes() override;
    std::shared_ptr<IIteratorCEP> ObterCeps() override;
    std::shared_ptr<IIteratorTabela> ObterUFs() override;
    std::shared_ptr<IIteratorTabela> ObterMunicipios() override;
    std::shared_ptr<IIteratorTabela> ObterPaises() override;
    std::shared_ptr<IIteratorTabela> ObterTipoLogradouros() override;
    std::shared_ptr<IIteratorTabela> ObterDependencias() override;
    std::shared_ptr<IIteratorTabela> ObterTipoBens() override;
    std::shared_ptr<IIteratorTabela> ObterTipoBensAR() override;
    std::shared_ptr<IIteratorTabela> ObterTipoDivida() override;
    std::shared_ptr<IIteratorTabela> ObterTipoPagamentos() override;
    std::shared_ptr<IIteratorTabela> ObterTipoAtividadesRurais() override;
    std::shared_ptr<IIteratorTabela> ObterCondicoesExploracao() override;
    std::shared_ptr<IIteratorTabela> ObterBancos() override;

    // Only the checksums are checked here (no record is built); the bytes checked are kept and
    // each table is built from them on its first request, so a file changed on disk after the
    // start is not read again.
    void ConferirTabelas() override;

    void SalvarUFs() override;
    void SalvarNaturezaOcupacao() override;
    void SalvarRepresentacoes() override;
    void SalvarOcupacaoPrincipal() override;
    void SalvarDependencias() override;
    void SalvarTipoBens() override;
    void SalvarTipoDivida() override;

  private:
    template <class T> using Cache = std::shared_ptr<ListaTabela<T>>;

    QString Caminho(int tabela) const { return CaminhoTabela(pasta_, tabela); }
    int LerTabela(Registros& registros, int tabela);
    bool Carregada(int tabela) const;
    std::shared_ptr<IIteratorTabela> ObterElementos(int tabela);
    template <class T, class Criar> void CarregarTabela(int tabela, Cache<T>& cache, Criar criar);
    template <class T, class Formatar>
    void SalvarTabela(int tabela, const Cache<T>& cache, Formatar formatar);
    void SalvarElementos(int tabela);

    QString pasta_;
    bool ignorarChecksum_ = false;
    std::map<int, Cache<ElementoTabela>> elementos_;
    Cache<Representacao> representacoes_;
    Cache<Cep> ceps_;
    Cache<OcupacaoPrincipalNivel2> ocupacoesNivel2_;
    Cache<ElementoTabela> arvoreOcupacoes_;
    std::map<int, QByteArray> conferidas_; // checked at start, not yet built
};
