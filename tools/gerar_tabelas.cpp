// Writes the reference-table files of the program's tables folder from the CSV sources:
// the small tables authored in the project and the public-record municipalities, CEP ranges
// and countries. The files are written by the table repository itself, so the fixed-width
// layout and the checksum line exist in one place only.
//
//   gerar_tabelas <tables folder> <project data folder> [public-record folder]
//
// The public-record files come with the project data; another folder holding newer copies of
// them may be named instead.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "model/formatador.h"
#include "model/layouts_tabelas.h"
#include "persistence/repositorio_tabelas.h"

namespace
{

using Registros = RepositorioTabelasArquivo::Registros;
using T = TDefRepositorios;

// The header row of each state in Municipios: the pick lists split the table by it.
const QString kCodigoCabecalhoUF = QStringLiteral("0000");

// One CSV line with RFC 4180 quoting (a quoted field may hold commas and doubled quotes).
QStringList LerLinhaCsv(const QString& linha)
{
    QStringList campos;
    QString campo;
    bool entreAspas = false;
    for (qsizetype i = 0; i < linha.size(); ++i) {
        const QChar c = linha[i];
        if (entreAspas) {
            if (c == u'"' && i + 1 < linha.size() && linha[i + 1] == u'"') {
                campo += u'"';
                ++i;
            } else if (c == u'"') {
                entreAspas = false;
            } else {
                campo += c;
            }
        } else if (c == u'"') {
            entreAspas = true;
        } else if (c == u',') {
            campos.append(campo);
            campo.clear();
        } else {
            campo += c;
        }
    }
    campos.append(campo);
    return campos;
}

// The rows of a UTF-8 CSV file, header line left out.
Registros LerCsv(const QString& caminho)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error("não foi possível ler " + caminho.toStdString());
    Registros linhas;
    QTextStream entrada(&arquivo);
    entrada.setEncoding(QStringConverter::Utf8);
    bool cabecalho = true;
    while (!entrada.atEnd()) {
        const QString linha = entrada.readLine();
        if (cabecalho || linha.trimmed().isEmpty()) {
            cabecalho = false;
            continue;
        }
        QStringList campos = LerLinhaCsv(linha);
        for (QString& campo : campos)
            campo = campo.trimmed();
        linhas.append(campos);
    }
    return linhas;
}

// The pick lists show a table in its order, and a user reads names alphabetically: accents and
// case do not count (São Paulo among the S, Águas among the A), words before longer words
// ("Santa Rita" before "Santana"). Names equal but for accents or case keep a fixed order.
void OrdenarPorNome(Registros& registros, int coluna)
{
    const auto chave = [coluna](const QStringList& linha) {
        return Formatador::NormalizarTextoEntrega(linha.value(coluna));
    };
    std::stable_sort(registros.begin(), registros.end(), [&](const QStringList& a, const QStringList& b) {
        const QString chaveA = chave(a);
        const QString chaveB = chave(b);
        return chaveA != chaveB ? chaveA < chaveB : a.value(coluna) < b.value(coluna);
    });
}

QStringList Colunas(const QStringList& linha, std::initializer_list<int> indices)
{
    QStringList colunas;
    for (int i : indices)
        colunas.append(i < linha.size() ? linha[i] : QString());
    return colunas;
}

class Gerador
{
  public:
    Gerador(QString destino, QString dadosProjeto, QString dadosPublicos)
        : destino_(std::move(destino)), projeto_(std::move(dadosProjeto)), publicos_(std::move(dadosPublicos))
    {
        if (publicos_.isEmpty())
            publicos_ = projeto_;
    }

    void GerarTudo()
    {
        for (int tabela :
             {T::UFs, T::NaturezaOcupacao, T::Representacoes, T::OcupPrincipal1, T::OcupPrincipal2,
              T::Dependencias, T::TipoBens, T::TipoDivida, T::TipoPagamentos, T::TipoAtividadesRurais,
              T::CondicoesExploracao, T::Bancos, T::TipoBensAR, T::TipoLogradouros})
            Gravar(tabela, ConferirLarguras(tabela, LerCsv(Projeto(T::ObterNomeTabela(tabela) + ".csv"))));
        GerarPaises();
        GerarMunicipiosECeps();
    }

  private:
    QString Projeto(const QString& nome) const { return QDir(projeto_).filePath(nome); }
    QString Publico(const QString& nome) const { return QDir(publicos_).filePath(nome); }

    // The project's own texts must fit their columns whole: the table file would cut them and
    // the pick lists would show a description that stops mid-word.
    static Registros ConferirLarguras(int tabela, Registros registros)
    {
        for (const QStringList& linha : registros)
            for (int coluna = 0; coluna < linha.size() && coluna < T::ObterQuantidadeColunas(tabela);
                 ++coluna)
                if (const int largura = T::ObterTamanhoCampo(tabela, coluna + 2);
                    linha[coluna].size() > largura)
                    throw std::runtime_error(QStringLiteral("%1.csv: \"%2\" passa de %3 caracteres")
                                                 .arg(T::ObterNomeTabela(tabela), linha[coluna])
                                                 .arg(largura)
                                                 .toStdString());
        return registros;
    }

    void Gravar(int tabela, const Registros& registros) const
    {
        const QString caminho = RepositorioTabelasArquivo::CaminhoTabela(destino_, tabela);
        if (RepositorioTabelasArquivo::GravarArquivo(registros, tabela, caminho) != 0)
            throw std::runtime_error("não foi possível gravar " + caminho.toStdString());
    }

    // By name: the central bank's codes mean nothing to a user, who looks for the country.
    void GerarPaises() const
    {
        Registros paises;
        for (const QStringList& linha : LerCsv(Publico("paises.csv")))
            paises.append(Colunas(linha, {0, 2}));
        OrdenarPorNome(paises, 1);
        Gravar(T::Paises, paises);
    }

    // Municipalities grouped by state, each group under its header row and in the order of the
    // names, states in the order of the UFs table.
    void GerarMunicipiosECeps() const
    {
        QMap<QString, Registros> porUF;
        for (const QStringList& linha : LerCsv(Publico("municipios.csv")))
            porUF[linha.value(0)].append(Colunas(linha, {1, 3}));
        Registros municipios;
        for (const QStringList& uf : LerCsv(Projeto("UFs.csv"))) {
            Registros doEstado = porUF.value(uf.value(0));
            OrdenarPorNome(doEstado, 1);
            municipios.append({kCodigoCabecalhoUF, uf.value(0)});
            municipios.append(doEstado);
        }
        Gravar(T::Municipios, municipios);
        Gravar(T::Ceps, LerCsv(Publico("ceps.csv")));
    }

    QString destino_;
    QString projeto_;
    QString publicos_;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList argumentos = app.arguments();
    if (argumentos.size() < 3) {
        std::fprintf(stderr, "uso: gerar_tabelas <pasta das tabelas> <dados do projeto> "
                             "[dados públicos, por omissão os do projeto]\n");
        return 2;
    }
    try {
        Gerador(argumentos[1], argumentos[2], argumentos.value(3)).GerarTudo();
    } catch (const std::exception& erro) {
        std::fprintf(stderr, "gerar_tabelas: %s\n", erro.what());
        return 1;
    }
    return 0;
}
