#include "delivery/tabela_montagens.h"

#include "model/arquivo_regular.h"

#include <QFile>
#include <QList>

namespace
{

// The table writes a blank, a tab, a line's end and a backslash of a path as "\" and three octal
// digits.
QString Desescapar(const QByteArray& campo)
{
    QByteArray bytes;
    for (qsizetype i = 0; i < campo.size(); ++i) {
        bool octal = false;
        const QByteArray digitos = campo[i] == '\\' ? campo.mid(i + 1, 3) : QByteArray();
        const int codigo = digitos.size() == 3 ? digitos.toInt(&octal, 8) : 0;
        if (octal && codigo < 256) {
            bytes += static_cast<char>(codigo);
            i += 3;
        } else {
            bytes += campo[i];
        }
    }
    return QFile::decodeName(bytes);
}

bool SomenteLeitura(const QByteArray& opcoes)
{
    return opcoes.split(',').contains("ro");
}

} // namespace

QByteArray TextoTabelaMontagens()
{
    QFile arquivo(QStringLiteral("/proc/self/mountinfo"));
    QByteArray texto;
    if (!AbrirArquivoRegular(arquivo) || !LerTudo(arquivo, texto))
        return {};
    return texto;
}

// Each line: id, parent, device number, root, mount point, its options, optional fields, "-", the
// file system, its source and the file system's options.
std::vector<MontagemDaTabela> MontagensDoTexto(const QByteArray& texto)
{
    std::vector<MontagemDaTabela> montagens;
    for (const QByteArray& linha : texto.split('\n')) {
        const QList<QByteArray> campos = linha.split(' ');
        const qsizetype separador = campos.indexOf(QByteArrayLiteral("-"), 6);
        if (separador < 0 || separador + 2 >= campos.size())
            continue;
        MontagemDaTabela montagem;
        montagem.dispositivo = campos[2];
        montagem.raiz = Desescapar(campos[3]);
        montagem.ponto = Desescapar(campos[4]);
        montagem.origem = Desescapar(campos[separador + 2]);
        montagem.somenteLeitura = SomenteLeitura(campos[5]) ||
                                  (separador + 3 < campos.size() && SomenteLeitura(campos[separador + 3]));
        montagens.push_back(montagem);
    }
    return montagens;
}

bool CaminhoSob(const QString& caminho, const QString& pasta)
{
    return caminho == pasta || pasta == QLatin1String("/") ||
           (caminho.startsWith(pasta) && caminho.at(pasta.size()) == u'/');
}
