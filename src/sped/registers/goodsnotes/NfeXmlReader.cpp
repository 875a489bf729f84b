#include "sped/registers/goodsnotes/NfeXmlReader.h"

#include <QSet>
#include <QStringList>
#include <QXmlStreamReader>

namespace vexqz {

namespace {

// The tax groups of an item whose values the import reads; each tag of a group is read
// within it only ("vPIS" of PIS is not the "vPIS" of PISST).
const QSet<QString>& gruposItem() {
    static const QSet<QString> g{QStringLiteral("prod"),  QStringLiteral("ICMS"),   QStringLiteral("IPI"),
                                 QStringLiteral("PIS"),   QStringLiteral("PISST"),  QStringLiteral("COFINS"),
                                 QStringLiteral("COFINSST")};
    return g;
}

struct Nivel {
    QString nome;
    QString texto;
    bool temFilho = false;
};

void guarda(QHash<QString, QString>& h, const QString& chave, const QString& valor) {
    if (!h.contains(chave)) h.insert(chave, valor);
}

}  // namespace

NfeDocumentoXml leNfeXml(const QByteArray& conteudo) {
    NfeDocumentoXml d;
    if (conteudo.isEmpty()) {
        d.vazio = true;
        return d;
    }
    QXmlStreamReader xml(conteudo);
    QVector<Nivel> pilha;
    QStringList caminho;  // names of the open elements, root first
    int nivelInfNFe = -1;  // depth of the open infNFe, -1 when none is open
    int nivelDet = -1;
    bool raizVista = false;

    while (!xml.atEnd()) {
        const auto tipo = xml.readNext();
        if (tipo == QXmlStreamReader::StartElement) {
            const QStringView ns = xml.namespaceUri();
            if (!ns.isEmpty() && ns != kNamespaceNfe) {
                // Another vocabulary (the signature): nothing of it is read.
                if (!pilha.isEmpty()) pilha.last().temFilho = true;
                xml.skipCurrentElement();
                continue;
            }
            const QString nome = xml.name().toString();
            if (!raizVista) {
                raizVista = true;
                d.raizNfe = nome == QLatin1String("nfeProc") || nome == QLatin1String("NFe");
            }
            if (!pilha.isEmpty()) pilha.last().temFilho = true;
            const QString pai = caminho.isEmpty() ? QString() : caminho.last();
            const bool naNota = nivelInfNFe >= 0;
            if (nome == QLatin1String("infNFe") && !naNota && d.raizNfe) {
                d.temInfNFe = true;
                nivelInfNFe = int(caminho.size());
            } else if (naNota && nivelDet < 0 && nome == QLatin1String("det")) {
                d.itens.append(NfeItemXml{});
                nivelDet = int(caminho.size());
            } else if (!naNota && nome == QLatin1String("det")) {
                ++d.detForaDaNota;
            } else if (naNota && nome == QLatin1String("procRef")) {
                d.processos.append(NfeProcessoXml{});
            } else if (naNota && nome == QLatin1String("dup") && pai == QLatin1String("cobr")) {
                d.temDuplicata = true;
            } else if (naNota && pai == QLatin1String("infNFe")) {
                if (nome == QLatin1String("emit")) d.temEmit = true;
                else if (nome == QLatin1String("dest")) d.temDest = true;
                else if (nome == QLatin1String("pag")) d.temPag = true;
                else if (nome == QLatin1String("transp")) d.temTransp = true;
            } else if (naNota && pai == QLatin1String("ICMSTot")) {
                d.temTotais = true;
            }
            caminho << nome;
            pilha.append(Nivel{nome, {}, false});
        } else if (tipo == QXmlStreamReader::Characters) {
            if (!pilha.isEmpty()) pilha.last().texto += xml.text();
        } else if (tipo == QXmlStreamReader::EndElement) {
            if (pilha.isEmpty()) continue;
            const Nivel n = std::move(pilha.last());
            pilha.removeLast();
            caminho.removeLast();
            const int profundidade = int(caminho.size());
            if (profundidade == nivelDet) nivelDet = -1;
            if (profundidade == nivelInfNFe) nivelInfNFe = -1;
            if (n.temFilho || caminho.isEmpty()) continue;
            const QString& pai = caminho.last();
            if (nivelDet >= 0 && !d.itens.isEmpty()) {
                for (int i = int(caminho.size()) - 1; i > nivelDet; --i)
                    if (gruposItem().contains(caminho.at(i))) {
                        guarda(d.itens.last().valores, caminho.at(i) + QLatin1Char('/') + n.nome, n.texto);
                        break;
                    }
            } else if (nivelInfNFe >= 0) {
                if (pai == QLatin1String("ide") || pai == QLatin1String("emit") || pai == QLatin1String("dest") ||
                    pai == QLatin1String("ICMSTot") || pai == QLatin1String("transp")) {
                    guarda(d.valores, pai + QLatin1Char('/') + n.nome, n.texto);
                } else if (n.nome == QLatin1String("indPag") && caminho.contains(QStringLiteral("pag"))) {
                    guarda(d.valores, QStringLiteral("pag/indPag"), n.texto);
                } else if (pai == QLatin1String("procRef") && !d.processos.isEmpty()) {
                    NfeProcessoXml& p = d.processos.last();
                    if (n.nome == QLatin1String("nProc") && !p.temNProc) {
                        p.nProc = n.texto;
                        p.temNProc = true;
                    } else if (n.nome == QLatin1String("indProc") && !p.temIndProc) {
                        p.indProc = n.texto;
                        p.temIndProc = true;
                    }
                }
            } else if (pai == QLatin1String("infProt") && d.raizNfe) {
                guarda(d.valores, QStringLiteral("infProt/") + n.nome, n.texto);
            }
        }
    }
    if (xml.hasError()) {
        d.malformado = true;
        d.erro = QStringLiteral("%1 (linha %2, coluna %3)")
                     .arg(xml.errorString())
                     .arg(xml.lineNumber())
                     .arg(xml.columnNumber());
    }
    return d;
}

}  // namespace vexqz
