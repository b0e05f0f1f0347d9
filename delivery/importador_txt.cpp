#include "delivery/importador_txt.h"

#include "delivery/copia_seguranca.h"
#include "delivery/repositorio_declaracao.h"
#include "model/id_declaracao.h"

bool IImportacao::ReciboValidoExercicioAnterior(const QString& arquivo)
{
    return ImportacaoExercicioAnterior::ReciboValido(arquivo);
}

ImportadorTXT::ImportadorTXT() = default;
ImportadorTXT::~ImportadorTXT() = default;

// The cached repository of that file; a new one when none is cached or the cached one is of
// another file or kind (a caller that forgot to release never reads one file for another).
RepositorioDeclaracaoCentralTXT& ImportadorTXT::Repositorio(const QString& arquivo, int tipoDocumento)
{
    if (!repositorio_ || repositorio_->GetNomeArquivo() != arquivo ||
        repositorio_->Documento().GetTipoDocumento() != tipoDocumento)
        repositorio_ = std::make_unique<RepositorioDeclaracaoCentralTXT>(tipoDocumento, arquivo);
    return *repositorio_;
}

std::shared_ptr<IdDeclaracao> ImportadorTXT::ObterIdDeclaracaoExercicioAnterior(const QString& arquivo)
{
    return Repositorio(arquivo, DocExercicioAnterior).ObterIdDeclaracaoExercicioAnterior();
}

void ImportadorTXT::ImportarExercicioAnterior(const QString& arquivo, std::shared_ptr<IdDeclaracao> id)
{
    RepositorioDeclaracaoCentralTXT& repositorio = Repositorio(arquivo, DocExercicioAnterior);
    repositorio.ObterIdDeclaracaoExercicioAnterior();
    // "-" tells the reading to leave last year's receipt number empty.
    if (semRecibo_)
        id->SetRecibo(QStringLiteral("-"));
    repositorio.ImportarExercicioAnterior(id);
}

std::shared_ptr<IdDeclaracao> ImportadorTXT::ObterIdDeclaracao(const QString& arquivo)
{
    return Repositorio(arquivo, DocDeclaracao).ObterIdDeclaracao();
}

void ImportadorTXT::ImportarDeclaracao(const QString& arquivo, std::shared_ptr<IdDeclaracao> id)
{
    RepositorioDeclaracaoCentralTXT& repositorio = Repositorio(arquivo, DocDeclaracao);
    repositorio.ObterIdDeclaracao();
    try {
        repositorio.ObterDeclaracao(std::move(id));
    } catch (...) {
        LiberarRepositorio();
        throw;
    }
    LiberarRepositorio();
}

// The file this importer already read and checked is not read and checked again.
bool ImportadorTXT::ReciboValidoExercicioAnterior(const QString& arquivo)
{
    return ImportacaoExercicioAnterior::ReciboValido(arquivo, Repositorio(arquivo, DocExercicioAnterior));
}

void ImportadorTXT::LiberarRepositorio()
{
    repositorio_.reset();
}

void ImportadorTXT::VerificarDeclaracao(const QString& arquivo, const IdDeclaracao& id)
{
    Repositorio(arquivo, DocDeclaracao).VerificarLeitura(id);
}

void ImportadorTXT::VerificarExercicioAnterior(const QString& arquivo, const IdDeclaracao& id)
{
    Repositorio(arquivo, DocExercicioAnterior).VerificarLeituraExercicioAnterior(id);
}
