#pragma once
// The payment slips (DARF) of the tax quotas and of the late-delivery fine: the quota rule,
// the report slip (two copies to a page) and the slip with barcode, printed by the slip
// library through its bridge.

#include "printing/destino_impressao.h"
#include "printing/relatorio.h"

#include <QString>

#include <array>
#include <memory>

class Declaracao;
class IFachadaVesk;
class IdDeclaracao;

inline const QString kPeriodoQuotas = QStringLiteral("31/12/2005");
inline const QString kCodigoQuotas = QStringLiteral("0211");
inline const QString kPeriodoMulta = QStringLiteral("02/05/2006");
inline const QString kCodigoMulta = QStringLiteral("5320");
inline constexpr int kQuantidadeMaximaQuotas = 6;

// Due date of quota 1 to 6 ("28/04/2006" ... "29/09/2006"); empty outside.
QString VencimentoQuota(int quota);

// The number of quotas offered: the chosen number, unless the allowed maximum is smaller (the
// model's computation normalises the chosen number on the way: 0 without tax to pay).
int ObterQuantidadeQuotas(Declaracao& declaracao);
// True when the quota value is refused: below R$ 10,00.
bool ValidarValorMinimo(Declaracao& declaracao);

// What one report slip shows, the same on both copies.
struct DadosDarf {
    QString nome;       // box 01: the first 40 characters on one line, the next 40 on another
    QString telefone;   // box 01
    QString quota;      // under the name
    QString apuracao;   // 02
    QString cpf;        // 03
    QString codigo;     // 04
    QString vencimento; // 06
    QString valor;      // 07
};

// The page of a report slip: two identical copies, the second 133.8 mm below the first.
PaginaFixa PaginaDarf(const DadosDarf& dados);

// The 17 texts of the slip with barcode, and the call to the bridge.
class DarfAdaptor
{
  public:
    DarfAdaptor();

    std::array<QString, 17> textos;
    // Where the bridge is looked for: the program's own folder.
    QString pastaPonte;

    // Loads the bridge "guiabarx" from its folder (it stays loaded) and prints, as a page of
    // `execucao` when given (several slips of one run never share a PDF file). False when the
    // bridge or its entry is missing, or when the slip library did not print.
    bool Imprimir(ExecucaoImpressao* execucao = nullptr) const;

    // The bridge's full path.
    QString CaminhoPonte() const;
};

class ImpressaoDarf
{
  public:
    // The texts of the barcode slip of one quota.
    static DarfAdaptor Preencher(IFachadaVesk& fachada, int quota,
                                 const std::shared_ptr<IdDeclaracao>& declaracao);
    static bool Imprimir(IFachadaVesk& fachada, int quota, const std::shared_ptr<IdDeclaracao>& declaracao,
                         ExecucaoImpressao* execucao = nullptr);
};

// The slip of the late-delivery fine of a delivered declaration, from its declaration file
// and the receipt that carries the fine notice.
class TfrImpressaoDarfMultaRB
{
  public:
    // `arquivo` is the declaration file's name in `pasta`; its last four characters (the
    // extension) give way to .DEC and .REC. A file or record that cannot be read is told in an
    // error box, and the slip holds what could be filled.
    static Relatorio Montar(const QString& cpfFormatado, const QString& pasta, const QString& arquivo);
    static void Imprimir(const QString& cpfFormatado, const QString& pasta, const QString& arquivo,
                         ExecucaoImpressao* execucao = nullptr);

    // Montar in two steps: what the slip reads of the two files (where the folder may stop
    // answering, a helper reads them), with what could not be read (`erro`, empty when all was),
    // then the slip, which tells that error box.
    struct Lido {
        DadosDarf dados;
        QString erro;
    };
    static Lido Ler(const QString& cpfFormatado, const QString& pasta, const QString& arquivo);
    static Relatorio Montar(const Lido& lido);
};

// The report slip of one quota.
class TfrImpressaoDarfRB
{
  public:
    explicit TfrImpressaoDarfRB(std::shared_ptr<IFachadaVesk> fachada) : fachada_(std::move(fachada)) {}

    Relatorio Montar(int quota, bool quotaUnica, const std::shared_ptr<IdDeclaracao>& declaracao);
    void Imprimir(int quota, bool quotaUnica, const std::shared_ptr<IdDeclaracao>& declaracao,
                  ExecucaoImpressao* execucao = nullptr);

  private:
    std::shared_ptr<IFachadaVesk> fachada_;
};
