// The central repository's export of a declaration (its three documents in one file, the
// integrator) and the import of such a file into the store.

#include "model/id_declaracao.h"
#include "persistence/arquivos.h"
#include "persistence/declaracao_xml.h"
#include "persistence/grupos_documento.h"
#include "persistence/repositorio_vesk_xml.h"

#include <iterator>
#include <stdexcept>
#include <utility>
#include <vector>

namespace
{

QString MensagemExportacao(const char* texto)
{
    return QStringLiteral("Repositório XML - ") + QString::fromUtf8(texto);
}

} // namespace

// Rebuilds integrador_, the same document ImportarDeclaracao reads from, so an export run between
// loading a file and importing it replaces what would be imported.
void RepositorioVeskXML::ExportarDeclaracao(const IdDeclaracao& id, const QString& arquivo)
{
    try {
        AbrirDeclaracao(id);
        NoXML raiz = IniciarDocumentoXML(integrador_, "REPOSITORIOS", ObterNamespace());
        // Each root is copied whole under REPOSITORIOS. The import looks the copies up by element
        // name, so their order here does not matter to it.
        for (DocumentoAberto* documento : {&dec_, &gc_, &vc_})
            ElementoXML::CopiarPara(raiz, ElementoXML::Raiz(documento->xml));
        const auto escrever = [this](QIODevice& destino) {
            return EscreverDocumentoXML(integrador_, destino);
        };
        // A false result becomes an exception so that a failed write ends in the same handler as a
        // failed open or copy.
        if (!GravarArquivoSeguroEscrevendo(arquivo, escrever))
            throw std::runtime_error("arquivo de exportação não gravado");
    } catch (...) {
        // Whatever was thrown, the caller gets this one message; the original cause is not carried
        // along.
        throw ERepositorioXMLError(MensagemExportacao(
            "Erro ao tentar integrar os repositórios de Declaracao, Ganhos de Capital e Variação Cambial!"));
    }
}

// Leaves the loaded file in integrador_. ImportarDeclaracao takes no path, so this has to run
// before it.
std::unique_ptr<IdDeclaracao> RepositorioVeskXML::ObterIdDeclaracaoExportada(const QString& arquivo)
{
    CarregarExportacao(arquivo);
    NoXML declaracao = integrador_.document_element().child("Declaracao");
    if (!declaracao)
        throw ERepositorioXMLError(MensagemExportacao("A Declaracao não existe!"));
    NoXML identidade = declaracao.child("IdDeclaracao");
    if (!identidade)
        throw ERepositorioXMLError(
            MensagemExportacao("O objeto Identificador de declaração não foi encontrado!"));
    auto id = FabricaIdDeclaracao::CriarObjeto(identidade);
    if (!id)
        throw ERepositorioXMLError(
            MensagemExportacao("O Objeto Identificador de declaração está corrompido!"));
    return id;
}

// The files written are chosen by `id` alone; the identifier inside the loaded document is not
// compared with it.
void RepositorioVeskXML::ImportarDeclaracao(const IdDeclaracao& id)
{
    const QString mensagem =
        MensagemExportacao("Erro ao importar arquivo XML para os repositórios de Declaração, "
                           "Ganhos de Capital e Variação Cambial!");
    ComMensagemRepositorio(mensagem, [&] {
        // Checked before any path is built, because the identifier becomes part of the three
        // paths.
        if (!TArqTools::IdentificadorSeguro(id.GetIDDeclaracao()))
            throw std::invalid_argument("identificador inválido");
        NoXML origem = integrador_.document_element();
        const std::pair<const char*, QString> documentos[] = {
            {"Declaracao", TArqTools::CaminhoArquivoDeclaracao(id)},
            {"GanhosCapital", TArqTools::CaminhoArquivoGanhosCapital(id)},
            {"VariacaoCambial", TArqTools::CaminhoArquivoVariacaoCambial(id)},
        };
        // All three documents are copied before the store is touched: if only VariacaoCambial is
        // missing, the throw comes at i = 2 with open documents and files still as they were.
        std::vector<DocumentoXML> copias(std::size(documentos));
        for (std::size_t i = 0; i < std::size(documentos); ++i) {
            NoXML raiz = origem.child(documentos[i].first);
            if (!raiz)
                throw std::runtime_error("exportação incompleta");
            ElementoXML::CopiarPara(copias[i], raiz);
        }
        // Open documents of this declaration hold the content being replaced, so they are closed
        // and emptied before the new content goes in.
        if (EhDeclaracaoAberta(id) || (aberta_.id && aberta_.id->GetIDDeclaracao() == id.GetIDDeclaracao())) {
            Fechar();
            dec_.Esvaziar();
            gc_.Esvaziar();
            vc_.Esvaziar();
        }
        for (std::size_t i = 0; i < std::size(documentos); ++i) {
            // Outside a change each file is written at once, and empty bytes mean there is nothing
            // to write.
            if (!retendo_) {
                if (const QByteArray bytes = BytesDaGravacao(copias[i], documentos[i].second);
                    !bytes.isEmpty())
                    Gravar(documentos[i].second, bytes, mensagem);
                continue;
            }
            // Also clears the pending mark of an open document with this path; otherwise the
            // change would hold two versions of one file.
            DescartarRetido(documentos[i].second);
            // Bytes start as nullopt because this copy has not been compared with its file yet;
            // the message travels with it for the later write.
            retidos_.insert_or_assign(documentos[i].second,
                                      DocumentoRetido{std::move(copias[i]), mensagem, std::nullopt});
        }
    });
}
