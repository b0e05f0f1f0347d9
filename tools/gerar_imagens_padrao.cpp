// Build step: decodes the small built-in pictures of Qt's own style that the program draws and
// writes them as C++ data (see ui/aplicacao/imagens_embutidas.h), so that the program does not decode a
// PNG file per tool-bar button at every start.
//
// Usage: gerar_imagens_padrao <output.cpp>

#include <QColorSpace>
#include <QImageReader>
#include <QSaveFile>
#include <QStyleFactory>
#include <QTextStream>
#include <cstdio>

#include "ui/aplicacao/arquivos_imagens_padrao.h"

namespace
{

// Turns a text into a C++ string literal, byte by byte from its UTF-8 form. Escapes use three
// octal digits because an octal escape ends there, while a hexadecimal one would swallow any hex
// digits that follow: é becomes \303\251. The question mark is escaped too, so that no trigraph
// can form.
QString Texto(const QString& texto)
{
    QString literal = QStringLiteral("\"");
    for (const char c : texto.toUtf8()) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7f || c == '"' || c == '\\' || c == '?')
            literal += QStringLiteral("\\%1").arg(byte, 3, 8, QLatin1Char('0'));
        else
            literal += QLatin1Char(c);
    }
    return literal + QLatin1Char('"');
}

// Needs at least one byte, as C++ has no empty array; Escrever therefore gives up before it would
// pass an empty profile.
void Bytes(QTextStream& saida, const QString& nome, const uchar* dados, qsizetype tamanho)
{
    saida << "const uchar " << nome << "[] = {";
    for (qsizetype i = 0; i < tamanho; ++i)
        saida << (i % 24 ? "" : "\n    ") << unsigned(dados[i]) << ',';
    saida << "\n};\n";
}

// Writes the picture's arrays to saida and leaves in entrada the values that describe them. On
// false, saida already holds the pixels, so the caller must pass a buffer it can throw away.
// indice goes into the array names and must differ between the pictures kept.
bool Escrever(QTextStream& saida, const QImage& imagem, int indice, QString& entrada)
{
    const QString n = QString::number(indice);
    // The size covers whole lines with their padding, which is why bytesPerLine goes into the
    // entry: 16 by 16 pixels of 32 bits are 64 bytes a line and 1024 in all.
    Bytes(saida, "pixels" + n, imagem.constBits(), imagem.sizeInBytes());
    // Parts the picture lacks stay nullptr, paired with a count of 0 in the entry.
    QString cores = QStringLiteral("nullptr"), textos = cores, perfil = cores;
    if (imagem.colorCount() > 0) {
        cores = "cores" + n;
        saida << "const QRgb " << cores << "[] = {";
        for (const QRgb cor : imagem.colorTable())
            saida << "0x" << QString::number(cor, 16) << "u,";
        saida << "};\n";
    }
    const QStringList chaves = imagem.textKeys();
    if (!chaves.isEmpty()) {
        textos = "textos" + n;
        // Keys and texts alternate in one array, so one key gives a count of 2 in the entry.
        saida << "const char* const " << textos << "[] = {";
        for (const QString& chave : chaves)
            saida << Texto(chave) << ", " << Texto(imagem.text(chave)) << ", ";
        saida << "};\n";
    }
    QByteArray icc;
    if (imagem.colorSpace().isValid()) {
        icc = imagem.colorSpace().iccProfile();
        // A valid colour space that yields no profile could not be written down, so the whole
        // picture is refused rather than stored without it.
        if (icc.isEmpty())
            return false;
        perfil = "perfil" + n;
        Bytes(saida, perfil, reinterpret_cast<const uchar*>(icc.constData()), icc.size());
    }
    // The order of these values has to match the members that follow the name in ImagemEmbutida.
    entrada = QStringLiteral("%1, %2, %3, %4, pixels%5, %6, %7, %8, %9, %10, %11, %12, %13")
                  .arg(imagem.width())
                  .arg(imagem.height())
                  .arg(imagem.bytesPerLine())
                  .arg(int(imagem.format()))
                  .arg(n, cores)
                  .arg(imagem.colorCount())
                  .arg(imagem.dotsPerMeterX())
                  .arg(imagem.dotsPerMeterY())
                  .arg(textos)
                  .arg(chaves.size() * 2)
                  .arg(perfil)
                  .arg(icc.size());
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "uso: gerar_imagens_padrao <arquivo.cpp>\n");
        return 2;
    }
    (void)QStyleFactory::keys(); // the style's pictures are resources of the widgets library
    // QSaveFile writes to a temporary file, so the target keeps its old content until commit.
    QSaveFile arquivo(QString::fromLocal8Bit(argv[1]));
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Text)) {
        std::fprintf(stderr, "não foi possível gravar %s\n", argv[1]);
        return 1;
    }
    QTextStream saida(&arquivo);
    saida << "// Written by tools/gerar_imagens_padrao: Qt's own small pictures, decoded.\n"
          << "#include \"ui/aplicacao/imagens_embutidas.h\"\n\nnamespace\n{\n\n";
    QStringList entradas;
    for (const ArquivosDaImagem& arquivos : ArquivosDasImagensPadrao()) {
        for (const QSize& tamanho : arquivos.tamanhos) {
            if (tamanho.width() > kLarguraMaximaEmbutida)
                continue;
            const QString nome = NomeArquivoImagem(arquivos.nome, tamanho);
            QImageReader leitor(CaminhoArquivoImagem(nome), "png");
            leitor.setAutoDetectImageFormat(false);
            QImage imagem;
            QString dados, entrada;
            // Each picture is written to its own buffer first, and only a complete one is copied
            // to the output.
            QTextStream saidaDados(&dados);
            // A picture this Qt cannot give is left out: the program then reads its file.
            if (!leitor.read(&imagem) || imagem.size() != tamanho ||
                !Escrever(saidaDados, imagem, entradas.size(), entrada)) {
                // A picture left out is reported but does not fail the build step. Its number is
                // free again, since the index is the count of entries kept.
                std::fprintf(stderr, "gerar_imagens_padrao: %s deixada de fora\n", qPrintable(nome));
                continue;
            }
            saidaDados.flush();
            saida << dados;
            // The two-argument form fills both places in one pass, so a percent sign in the name
            // cannot be taken for a place marker.
            entradas << QStringLiteral("    {%1, %2},\n").arg(Texto(nome), entrada);
        }
    }
    // The empty last entry keeps the array valid even when no picture was kept; the count does not
    // include it.
    saida << "\n} // namespace\n\nconst char kVersaoQtImagensEmbutidas[] = "
          << Texto(QString::fromLatin1(qVersion())) << ";\nconst ImagemEmbutida kImagensEmbutidas[] = {\n"
          << entradas.join(QString())
          << "    {},\n};\nconst int kQuantidadeImagensEmbutidas = " << entradas.size() << ";\n";
    // A source file cut short by a full disk must not replace the whole one.
    saida.flush();
    // Both checks are needed: the stream reports its own failed writes, and the flush pushes out
    // what the file still buffers.
    if (saida.status() != QTextStream::Ok || !arquivo.flush()) {
        arquivo.cancelWriting();
        std::fprintf(stderr, "não foi possível gravar %s\n", argv[1]);
        return 1;
    }
    // Only commit puts the new file in place of the old one, and its failure must fail the build
    // step too.
    return arquivo.commit() ? 0 : 1;
}
