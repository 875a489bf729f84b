#pragma once
// Reads an NF-e XML document (an authorised nfeProc with its protNFe, or a bare NFe) with a
// real XML reader: namespace-aware (elements of the NF-e namespace, or of none), decoded as
// the document's declaration says, entities and CDATA resolved. It only collects the values
// the goods-note import uses; judging them is the import's job.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVector>

namespace vexqz {

struct NfeItemXml {
    // Values of the item by group and tag: "prod/cProd", "ICMS/CST", "IPI/cEnq", "PIS/vBC",
    // "PISST/vPIS", "COFINS/vCOFINS", "COFINSST/vCOFINS"... (the first occurrence of each).
    QHash<QString, QString> valores;
    bool tem(const QString& chave) const { return valores.contains(chave); }
    QString valor(const QString& chave) const { return valores.value(chave); }
};

struct NfeProcessoXml {
    QString nProc, indProc;
    bool temNProc = false, temIndProc = false;
};

struct NfeDocumentoXml {
    bool vazio = false;          // the file has no bytes
    bool malformado = false;     // not well-formed (or truncated)
    QString erro;                // the reader's reason, with line and column
    bool raizNfe = false;        // the root is nfeProc or NFe
    bool temInfNFe = false;

    // Direct children of the groups, first occurrence: "ide/mod", "ide/nNF", "ide/serie",
    // "ide/dhEmi", "ide/dhSaiEnt", "ide/tpNF", "emit/CNPJ", "dest/CNPJ", "dest/CPF",
    // "dest/xNome", "ICMSTot/vNF"..., "pag/indPag", "transp/modFrete", "infProt/chNFe",
    // "infProt/xMotivo".
    QHash<QString, QString> valores;
    bool temEmit = false, temDest = false, temTotais = false, temPag = false, temTransp = false;
    bool temDuplicata = false;
    int detForaDaNota = 0;  // det elements outside infNFe
    QVector<NfeItemXml> itens;
    QVector<NfeProcessoXml> processos;

    bool tem(const QString& chave) const { return valores.contains(chave); }
    QString valor(const QString& chave) const { return valores.value(chave); }
};

// The namespace of the NF-e layout.
inline const QString kNamespaceNfe = QStringLiteral("http://www.portalfiscal.inf.br/nfe");

NfeDocumentoXml leNfeXml(const QByteArray& conteudo);
// The same reading by Qt's reader alone: what leNfeXml must answer for every document.
NfeDocumentoXml readNfeXmlWithQt(const QByteArray& conteudo);

}  // namespace vexqz
