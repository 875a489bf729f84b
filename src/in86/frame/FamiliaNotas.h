#pragma once
// A note family: a header table and the tables that hang on it by the same key (its lines,
// the complements of the lines, the complements of the header). Each detail keeps copies
// of some header columns (model, series, emission date); a change of the header rewrites
// them inside the header's own write transaction, so a failure leaves every table as it
// was. Deleting the header removes every detail with it in one transaction, whether or not
// the count before the question found any (complements may outlive their lines).
// The goods notes and the service notes describe their families here; the line registers
// use the same description for a line and its complements.
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>

class QWidget;

namespace vexqz::in86 {

struct DetalheNota {
    QString tabela{};
    QStringList copias{};       // header columns repeated in this table
    bool contado = false;       // counted before the delete question
};

struct FamiliaNotas {
    QString cabecalho{};             // the header table (or the line, for a line's family)
    QStringList chave{};             // key columns shared by header and details, CODIGOEMP first
    QVector<DetalheNota> detalhes{}; // in delete order: complements before the rows they hang on
    QString pergunta{};              // asked when a counted detail exists
    QString falhaExclusao{};         // shown when the delete failed and nothing was removed
};

// Own notes (QZFisNFPJM), notes issued by third parties (QZFisNFTrM), and a line of each
// with its PIS/Cofins complements.
const FamiliaNotas& FamiliaNotasProprias();
const FamiliaNotas& FamiliaNotasTerceiros();
const FamiliaNotas& FamiliaItensProprios();
const FamiliaNotas& FamiliaItensTerceiros();
// Service notes: own (QZFisNFSrM) and issued by third parties (QZFisNFSrTM), whose details
// copy the emission date alone, and a line of each with its PIS/Cofins complement.
const FamiliaNotas& FamiliaServicosProprios();
const FamiliaNotas& FamiliaServicosTerceiros();
const FamiliaNotas& FamiliaItensServicoProprios();
const FamiliaNotas& FamiliaItensServicoTerceiros();

// Rows of the counted details under the key (values in the order of FamiliaNotas::chave).
// Throws DatabaseError.
qint64 ContaDetalhes(const FamiliaNotas& familia, const QVariantList& chave);
// Rewrites the copied columns of every detail with the header's values (by column name).
// Joins the transaction open; throws DatabaseError.
void AtualizaCopias(const FamiliaNotas& familia, const QVariantList& chave, const QHash<QString, QVariant>& valores);
// Deletes the details in order and then the header, in one transaction; throws
// DatabaseError with nothing removed. Answers the header rows deleted.
int ExcluiFamilia(const FamiliaNotas& familia, const QVariantList& chave);

enum class ResultadoExclusao { Excluida, Desistiu, Falhou };
// The window's checked delete: runs the statements given (answering the rows of its table
// they removed) only over the row the window read, as it read it, in one transaction; false
// when it did not go, the user told why (RegisterWindow::excluiLido).
using ExclusaoConferida = std::function<bool(const std::function<int()>&)>;
// The delete of a register window: counts the details; when some exist asks the family's
// question (title "ATENÇÃO!!!"); then removes the family through conferida, so that a note
// another station changed since it was read, or one gone, is told and kept. A failure, of
// the count too, is told (the locked-record message, or falhaExclusao with the driver's
// text) and nothing is removed.
ResultadoExclusao ExcluiComPergunta(QWidget* janela, const FamiliaNotas& familia, const QVariantList& chave,
                                    const ExclusaoConferida& conferida);

}  // namespace vexqz::in86
