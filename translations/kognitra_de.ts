<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>CLearnStatisticClass</name>
    <message>
        <source>Lernstatistik</source>
        <translation>Lernstatistik</translation>
    </message>
    <message>
        <source>Tagesstatistik</source>
        <translation>Tagesstatistik</translation>
    </message>
    <message>
        <source>Heute gelernt:</source>
        <translation>Heute gelernt:</translation>
    </message>
    <message>
        <source>Davon richtig:</source>
        <translation>Davon richtig:</translation>
    </message>
    <message>
        <source>zurücksetzen</source>
        <translation>zurücksetzen</translation>
    </message>
    <message>
        <source>Lektionen</source>
        <translation>Lektionen</translation>
    </message>
    <message>
        <source>Karten insgesamt:</source>
        <translation>Karten insgesamt:</translation>
    </message>
    <message>
        <source>Zuletzt richtig beantwortet:</source>
        <translation>Zuletzt richtig beantwortet:</translation>
    </message>
    <message>
        <source>Zuletzt gelernt:</source>
        <translation>Zuletzt gelernt:</translation>
    </message>
    <message>
        <source>&lt;b&gt;Langzeitgedächtnismodus&lt;/b&gt;</source>
        <translation>&lt;b&gt;Langzeitgedächtnismodus&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Kasten 1:</source>
        <translation>Kasten 1:</translation>
    </message>
    <message>
        <source>Kasten 2:</source>
        <translation>Kasten 2:</translation>
    </message>
    <message>
        <source>Kasten 3:</source>
        <translation>Kasten 3:</translation>
    </message>
    <message>
        <source>Kasten 4:</source>
        <translation>Kasten 4:</translation>
    </message>
    <message>
        <source>Kasten 5:</source>
        <translation>Kasten 5:</translation>
    </message>
    <message>
        <source>Kasten 6:</source>
        <translation>Kasten 6:</translation>
    </message>
    <message>
        <source>Gesamtstatistik</source>
        <translation>Gesamtstatistik</translation>
    </message>
    <message>
        <source>  Lernstatistik</source>
        <translation>  Lernstatistik</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>CMXAboutBoxClass</name>
    <message>
        <source>CMXAboutBox</source>
        <translation>Über Kognitra</translation>
    </message>
    <message>
        <source>Vielen Dank, dass Sie sich für den Kognitra Langzeitgedächtnistrainer entschieden haben!</source>
        <translation>Vielen Dank, dass Sie sich für den Kognitra Langzeitgedächtnistrainer entschieden haben!</translation>
    </message>
    <message>
        <source>Version 0.0</source>
        <translation>Version 0.0</translation>
    </message>
    <message>
        <source>Kognitra im Web...</source>
        <translation>Kognitra im Web...</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>CMXCtrlMain</name>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Es befindet sich keine aktive(n) Karteikarte(n) in der ausgewählte(n) Lektion(en).
</source>
        <translation>Es befindet sich keine aktive(n) Karteikarte(n) in der ausgewählte(n) Lektion(en).
</translation>
    </message>
</context>
<context>
    <name>CMXDRSettingsMainWindow</name>
    <message>
        <source>Freemind (freemind.exe);; XMind (xmind.exe);; Anderes Programm (*.exe)</source>
        <translation>Freemind (freemind.exe);; XMind (xmind.exe);; Anderes Programm (*.exe)</translation>
    </message>
    <message>
        <source>Audio Player Exe (*.exe)</source>
        <translation>Audioplayer (*.exe)</translation>
    </message>
    <message>
        <source>Freemind (freemind freemind.sh);; XMind (xmind XMind);; Anderes Programm (*)</source>
        <translation>Freemind (freemind freemind.sh);; XMind (xmind XMind);; Anderes Programm (*)</translation>
    </message>
    <message>
        <source>Audio Player (*)</source>
        <translation>Audioplayer (*)</translation>
    </message>
    <message>
        <source>Pfad zum Audio Player angeben</source>
        <translation>Pfad zum Audio Player angeben</translation>
    </message>
    <message>
        <source>Pfad zu FreeMind angeben</source>
        <translation>Pfad zu FreeMind angeben</translation>
    </message>
    <message>
        <source>MindMap Programm auswählen</source>
        <translation>MindMap Programm auswählen</translation>
    </message>
    <message>
        <source>Audio Player auswählen</source>
        <translation>Audio Player auswählen</translation>
    </message>
    <message>
        <source>Open Directory</source>
        <translation>Ordner auswählen</translation>
    </message>
</context>
<context>
    <name>CMXDRSettingsMainWindowClass</name>
    <message>
        <source>Programmoptionen</source>
        <translation>Programmoptionen</translation>
    </message>
    <message>
        <source>Kognitra</source>
        <translation>Kognitra</translation>
    </message>
    <message>
        <source>Pfad zur Anwendung</source>
        <translation>Pfad zur Anwendung</translation>
    </message>
    <message>
        <source>FreeMind oder XMind für Mindmaps benutzen</source>
        <translation>FreeMind oder XMind für Mindmaps benutzen</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Standard wiederherstellen</source>
        <translation>Standard wiederherstellen</translation>
    </message>
    <message>
        <source>Audiodateien wiedergeben mit</source>
        <translation>Audiodateien wiedergeben mit</translation>
    </message>
    <message>
        <source>iTunes verwenden, um Audio wiederzugeben</source>
        <translation>iTunes verwenden, um Audio wiederzugeben</translation>
    </message>
    <message>
        <source>Pfad zum Audioplayer</source>
        <translation>Pfad zum Audioplayer</translation>
    </message>
    <message>
        <source>Pfad zum Mindmapping Tool</source>
        <translation>Pfad zum Mindmapping Tool</translation>
    </message>
    <message>
        <source>Benutzerprofilordner</source>
        <translation>Benutzerprofilordner</translation>
    </message>
    <message>
        <source>Erweitert</source>
        <translation>Erweitert</translation>
    </message>
    <message>
        <source>Standardpfad zum speichern und Laden von Lektionen:</source>
        <translation>Standardpfad zum speichern und Laden von Lektionen:</translation>
    </message>
    <message>
        <source>Pfadangabe</source>
        <translation>Pfadangabe</translation>
    </message>
    <message>
        <source>&lt;!DOCTYPE HTML PUBLIC &quot;-//W3C//DTD HTML 4.0//EN&quot; &quot;http://www.w3.org/TR/REC-html40/strict.dtd&quot;&gt;
&lt;html&gt;&lt;head&gt;&lt;meta name=&quot;qrichtext&quot; content=&quot;1&quot; /&gt;&lt;style type=&quot;text/css&quot;&gt;
p, li { white-space: pre-wrap; }
&lt;/style&gt;&lt;/head&gt;&lt;body&gt;
&lt;p style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;Schriftart&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;!DOCTYPE HTML PUBLIC &quot;-//W3C//DTD HTML 4.0//EN&quot; &quot;http://www.w3.org/TR/REC-html40/strict.dtd&quot;&gt;
&lt;html&gt;&lt;head&gt;&lt;meta name=&quot;qrichtext&quot; content=&quot;1&quot; /&gt;&lt;style type=&quot;text/css&quot;&gt;
p, li { white-space: pre-wrap; }
&lt;/style&gt;&lt;/head&gt;&lt;body&gt;
&lt;p style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;Schriftart&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Default Text Font Type</source>
        <translation>Standardschriftart</translation>
    </message>
    <message>
        <source>Default Text Font Size</source>
        <translation>Standardschriftgröße</translation>
    </message>
    <message>
        <source>Default Text Font Bold (Fett)</source>
        <translation>Standardschrift fett</translation>
    </message>
    <message>
        <source>Default Text Font Italic (Kursiv)</source>
        <translation>Standardschrift kursiv</translation>
    </message>
    <message>
        <source>Default Text Font Underline</source>
        <translation>Standardschrift unterstrichen</translation>
    </message>
    <message>
        <source>I18N Alle Karteikarten formatieren</source>
        <translation>Alle Karteikarten formatieren</translation>
    </message>
    <message>
        <source>I18N Formatieren...</source>
        <translation>Formatieren...</translation>
    </message>
    <message>
        <source>Standardformatierung für Vokabeln</source>
        <translation>Standardformatierung für Vokabeln</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source> Kognitra-Optionen</source>
        <translation> Kognitra-Optionen</translation>
    </message>
    <message>
        <source>?</source>
        <translation>?</translation>
    </message>
    <message>
        <source>Hilfe zu dieser Ansicht anzeigen</source>
        <translation>Hilfe zu dieser Ansicht anzeigen</translation>
    </message>
</context>
<context>
    <name>CMXEditVocableDialogClass</name>
    <message>
        <source>CMXEditVocableDialog</source>
        <translation>Karte bearbeiten</translation>
    </message>
    <message>
        <source>Text Font Type</source>
        <translation>Schriftart</translation>
    </message>
    <message>
        <source>Text Font Size</source>
        <translation>Schriftgröße</translation>
    </message>
    <message>
        <source>Text Font Bold (Fett)</source>
        <translation>Fett</translation>
    </message>
    <message>
        <source>Text Font Italic (Kursiv)</source>
        <translation>Kursiv</translation>
    </message>
    <message>
        <source>Text Font Underline</source>
        <translation>Unterstrichen</translation>
    </message>
    <message>
        <source>Text Font Color</source>
        <translation>Schriftfarbe</translation>
    </message>
    <message>
        <source>Text Style</source>
        <translation>Listenformat</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Bullet List (Punkt)</source>
        <translation>Aufzählung (Punkt)</translation>
    </message>
    <message>
        <source>Bullet List (Kreis)</source>
        <translation>Aufzählung (Kreis)</translation>
    </message>
    <message>
        <source>Bullet List (Quadrat)</source>
        <translation>Aufzählung (Quadrat)</translation>
    </message>
    <message>
        <source>Ordered List (Decimal)</source>
        <translation>Nummerierung (1, 2, 3)</translation>
    </message>
    <message>
        <source>Ordered List (Alpha lower)</source>
        <translation>Nummerierung (a, b, c)</translation>
    </message>
    <message>
        <source>Ordered List (Alpha upper)</source>
        <translation>Nummerierung (A, B, C)</translation>
    </message>
    <message>
        <source>Align Text Left</source>
        <translation>Linksbündig</translation>
    </message>
    <message>
        <source>Align Text Center</source>
        <translation>Zentriert</translation>
    </message>
    <message>
        <source>Align Text Right</source>
        <translation>Rechtsbündig</translation>
    </message>
    <message>
        <source>Frage</source>
        <translation>Frage</translation>
    </message>
    <message>
        <source>Antwort</source>
        <translation>Antwort</translation>
    </message>
    <message>
        <source>Eselsbrücke:</source>
        <translation>Eselsbrücke:</translation>
    </message>
    <message>
        <source>&amp;Speichern (Alt + S)</source>
        <translation>&amp;Speichern (Alt + S)</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>CMXLearn</name>
    <message>
        <source>Nein</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Abfrage beendet</source>
        <translation>Abfrage beendet</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>&lt;b&gt;Fortschritt&lt;/b&gt;: (</source>
        <translation>&lt;b&gt;Fortschritt&lt;/b&gt;: (</translation>
    </message>
    <message>
        <source> von </source>
        <translation> von </translation>
    </message>
    <message>
        <source>Eselsbrücke ausblenden</source>
        <translation>Eselsbrücke ausblenden</translation>
    </message>
    <message>
        <source>Eselsbrücke anzeigen</source>
        <translation>Eselsbrücke anzeigen</translation>
    </message>
    <message>
        <source>Bitte wählen Sie aus den gegebenen Möglichkeiten!</source>
        <translation>Bitte wählen Sie aus den gegebenen Möglichkeiten!</translation>
    </message>
    <message>
        <source>Ihre Auswahl ist korrekt!</source>
        <translation>Ihre Auswahl ist korrekt!</translation>
    </message>
    <message>
        <source>Ihre Auswahl ist nicht korrekt!</source>
        <translation>Ihre Auswahl ist nicht korrekt!</translation>
    </message>
</context>
<context>
    <name>CMXLearnClass</name>
    <message>
        <source>Kognitra</source>
        <translation>Kognitra</translation>
    </message>
    <message>
        <source>  Lektionsname</source>
        <translation>  Lektionsname</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Hilfe zu dieser Ansicht anzeigen</source>
        <translation>Hilfe zu dieser Ansicht anzeigen</translation>
    </message>
    <message>
        <source>?</source>
        <translation>?</translation>
    </message>
    <message>
        <source>Zurück zum Hauptmenü</source>
        <translation>Zurück zum Hauptmenü</translation>
    </message>
    <message>
        <source>Frage:</source>
        <translation>Frage:</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Bild</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>MindMap</source>
        <translation>MindMap</translation>
    </message>
    <message>
        <source>Eigene Antwort:</source>
        <translation>Eigene Antwort:</translation>
    </message>
    <message>
        <source>Antwort:</source>
        <translation>Antwort:</translation>
    </message>
    <message>
        <source>Eselsbrücke einblenden</source>
        <translation>Eselsbrücke einblenden</translation>
    </message>
    <message>
        <source>Lerne Karten aus &lt;b&gt;Kasten&lt;/b&gt;:</source>
        <translation>Lerne Karten aus &lt;b&gt;Kasten&lt;/b&gt;:</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>&lt;b&gt;Fortschritt&lt;/b&gt; (14/37 Karteikarten)</source>
        <translation>&lt;b&gt;Fortschritt&lt;/b&gt; (14/37 Karteikarten)</translation>
    </message>
    <message>
        <source>Aktueller Lernstand</source>
        <translation>Aktueller Lernstand</translation>
    </message>
    <message>
        <source>Kasten 1:</source>
        <translation>Kasten 1:</translation>
    </message>
    <message>
        <source>Kasten 2:</source>
        <translation>Kasten 2:</translation>
    </message>
    <message>
        <source>Kasten 3:</source>
        <translation>Kasten 3:</translation>
    </message>
    <message>
        <source>Kasten 4:</source>
        <translation>Kasten 4:</translation>
    </message>
    <message>
        <source>Kasten 5:</source>
        <translation>Kasten 5:</translation>
    </message>
    <message>
        <source>Kasten 6:</source>
        <translation>Kasten 6:</translation>
    </message>
    <message>
        <source>Zeige richtige Antwort</source>
        <translation>Zeige richtige Antwort</translation>
    </message>
    <message>
        <source>Richtig</source>
        <translation>Richtig</translation>
    </message>
    <message>
        <source>Falsch</source>
        <translation>Falsch</translation>
    </message>
    <message>
        <source>Überprüfen...</source>
        <translation>Überprüfen...</translation>
    </message>
    <message>
        <source>Nächste Karte</source>
        <translation>Nächste Karte</translation>
    </message>
    <message>
        <source>Eselsbrücke immer anzeigen</source>
        <translation>Eselsbrücke immer anzeigen</translation>
    </message>
    <message>
        <source>Bilder immer anzeigen</source>
        <translation>Bilder immer anzeigen</translation>
    </message>
    <message>
        <source>Zeige Antwort</source>
        <translation>Zeige Antwort</translation>
    </message>
    <message>
        <source>Meine Antwort ist...</source>
        <translation>Meine Antwort ist...</translation>
    </message>
</context>
<context>
    <name>CMXLearnMthRandom</name>
    <message>
        <source>
Sie haben alle Karten, die für heute dran waren, gelernt! 

Möchten Sie zurück zum Hauptmenü?

</source>
        <translation>
Sie haben alle Karten, die für heute dran waren, gelernt! 

Möchten Sie zurück zum Hauptmenü?

</translation>
    </message>
</context>
<context>
    <name>CMXLearnMthSequence</name>
    <message>
        <source>
Sie haben alle Karten, die für heute dran waren, gelernt! 

Möchten Sie zurück zum Hauptmenü?

</source>
        <translation>
Sie haben alle Karten, die für heute dran waren, gelernt! 

Möchten Sie zurück zum Hauptmenü?

</translation>
    </message>
</context>
<context>
    <name>CMXLearnMthTimed</name>
    <message>
        <source>
Das Lernen der Lektion wurde abgeschlossen. Es waren jedoch einige Karten dabei,
die falsch gelernt wurden. Versuchen Sie es doch einfach nochmal!

Möchten Sie jetzt zum Hauptmenü zurückkehren?

</source>
        <translation>
Das Lernen der Lektion wurde abgeschlossen. Es waren jedoch einige Karten dabei,
die falsch gelernt wurden. Versuchen Sie es doch einfach nochmal!

Möchten Sie jetzt zum Hauptmenü zurückkehren?

</translation>
    </message>
    <message>
        <source>
Leider wurden eine oder mehrere Karten ein weiteres Mal falsch gelernt.
Für heute stehen diese Karten nicht mehr zum lernen bereit.
Versuchen Sie es morgen einfach nochmal!

Möchten Sie jetzt zum Hauptmenü zurückkehren?

</source>
        <translation>
Leider wurden eine oder mehrere Karten ein weiteres Mal falsch gelernt.
Für heute stehen diese Karten nicht mehr zum lernen bereit.
Versuchen Sie es morgen einfach nochmal!

Möchten Sie jetzt zum Hauptmenü zurückkehren?

</translation>
    </message>
    <message>
        <source>&lt;br&gt;Sie haben alle Karten, die für heute dran waren, gelernt! &lt;br&gt;&lt;br&gt;In den Einstellungen für die Lernmethode wurde angegeben,&lt;br&gt;Dass an einem Tag &lt;b&gt;%1&lt;/b&gt; Vokabeln gelernt werden sollen.&lt;br&gt;Es befinden sich noch einige weitere in den ausgewählten&lt;br&gt;Lektionen.&lt;br&gt;&lt;br&gt;Trotzdem zum Hauptmenü zurückkehren?&lt;br&gt;&lt;br&gt;</source>
        <translation>&lt;br&gt;Sie haben alle Karten, die für heute dran waren, gelernt! &lt;br&gt;&lt;br&gt;In den Einstellungen für die Lernmethode wurde angegeben,&lt;br&gt;Dass an einem Tag &lt;b&gt;%1&lt;/b&gt; Vokabeln gelernt werden sollen.&lt;br&gt;Es befinden sich noch einige weitere in den ausgewählten&lt;br&gt;Lektionen.&lt;br&gt;&lt;br&gt;Trotzdem zum Hauptmenü zurückkehren?&lt;br&gt;&lt;br&gt;</translation>
    </message>
    <message>
        <source>
Sie haben alle Karten, die für heute dran waren, gelernt! 

Möchten Sie zurück zum Hauptmenü?

</source>
        <translation>
Sie haben alle Karten, die für heute dran waren, gelernt! 

Möchten Sie zurück zum Hauptmenü?

</translation>
    </message>
    <message>
        <source>Für heute sind keine Karteikarten fällig.
</source>
        <translation>Für heute sind keine Karteikarten fällig.
</translation>
    </message>
</context>
<context>
    <name>CMXMoveToBoxAction</name>
    <message>
        <source>Kasten Nr. %1</source>
        <translation>Kasten Nr. %1</translation>
    </message>
</context>
<context>
    <name>CMXTreeModel</name>
    <message>
        <source>Lektionen</source>
        <translation>Lektionen</translation>
    </message>
    <message>
        <source>Lernauswahl</source>
        <translation>Lernauswahl</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Lektion ist ungültig</source>
        <translation>Lektion ist ungültig</translation>
    </message>
    <message>
        <source>Die ausgewählte Lektion ist ungültig!

Bitte wählen Sie eine andere Lektion aus.

</source>
        <translation>Die ausgewählte Lektion ist ungültig!

Bitte wählen Sie eine andere Lektion aus.

</translation>
    </message>
    <message>
        <source>Lektion ist bereits vorhanden</source>
        <translation>Lektion ist bereits vorhanden</translation>
    </message>
    <message>
        <source>Die Lektion ist in der Kategorie schon vorhanden!

Bitte fügen Sie eine Lektion mit anderem Namen hinzu.

</source>
        <translation>Die Lektion ist in der Kategorie schon vorhanden!

Bitte fügen Sie eine Lektion mit anderem Namen hinzu.

</translation>
    </message>
    <message>
        <source>Lektion kann nicht verschoben werden</source>
        <translation>Lektion kann nicht verschoben werden</translation>
    </message>
    <message>
        <source>Die Ziel-Lektion ist der Quell-Lektion untergeordnet!

Bitte wählen Sie eine andere Lektion als Ziel aus.

</source>
        <translation>Die Ziel-Lektion ist der Quell-Lektion untergeordnet!

Bitte wählen Sie eine andere Lektion als Ziel aus.

</translation>
    </message>
</context>
<context>
    <name>CMXUserCreateMainWindowClass</name>
    <message>
        <source>Benutzer Erstellen</source>
        <translation>Benutzer Erstellen</translation>
    </message>
    <message>
        <source>  Neuer Benutzer</source>
        <translation>  Neuer Benutzer</translation>
    </message>
    <message>
        <source>Passwort</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>wiederholen</source>
        <translation>wiederholen</translation>
    </message>
    <message>
        <source>Speichern</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Profilname</source>
        <translation>Profilname</translation>
    </message>
    <message>
        <source>Persönliches Passwort</source>
        <translation>Persönliches Passwort</translation>
    </message>
    <message>
        <source>Hilfe zu dieser Ansicht anzeigen</source>
        <translation>Hilfe zu dieser Ansicht anzeigen</translation>
    </message>
    <message>
        <source>?</source>
        <translation>?</translation>
    </message>
</context>
<context>
    <name>CMXUserLogin</name>
    <message>
        <source>Benutzer entfernen</source>
        <translation>Benutzer entfernen</translation>
    </message>
    <message>
        <source>  %1 Löschen </source>
        <translation>  %1 Löschen </translation>
    </message>
</context>
<context>
    <name>CMXUserLoginClass</name>
    <message>
        <source>Benutzer Anmelden</source>
        <translation>Benutzer Anmelden</translation>
    </message>
    <message>
        <source>  Login</source>
        <translation>  Login</translation>
    </message>
    <message>
        <source>Benutzer</source>
        <translation>Benutzer</translation>
    </message>
    <message>
        <source>Passwort</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>Bitte geben Sie zur Überprüfung Ihrer Identität das Passwort des Kontos and, das Sie löschen möchten</source>
        <translation>Bitte geben Sie zur Überprüfung Ihrer Identität das Passwort des Kontos an, das Sie löschen möchten</translation>
    </message>
    <message>
        <source>Anmelden</source>
        <translation>Anmelden</translation>
    </message>
    <message>
        <source>Löschen</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Neuer Benutzer...</source>
        <translation>Neuer Benutzer...</translation>
    </message>
    <message>
        <source>Hilfe zu dieser Ansicht anzeigen</source>
        <translation>Hilfe zu dieser Ansicht anzeigen</translation>
    </message>
    <message>
        <source>?</source>
        <translation>?</translation>
    </message>
    <message>
        <source>Kognitra beenden</source>
        <translation>Kognitra beenden</translation>
    </message>
</context>
<context>
    <name>CMXUserMenu</name>
    <message>
        <source>Lektionen</source>
        <translation>Lektionen</translation>
    </message>
    <message>
        <source>Lernauswahl</source>
        <translation>Lernauswahl</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Neue Kategorie:</source>
        <translation>Neue Kategorie:</translation>
    </message>
    <message>
        <source>

(*Hier richtige Multiple Choice Antwort einfügen*)</source>
        <translation>

(*Hier richtige Multiple Choice Antwort einfügen*)</translation>
    </message>
    <message>
        <source>

(#Hier falsche Multiple Choice Antwort einfügen#)</source>
        <translation>

(#Hier falsche Multiple Choice Antwort einfügen#)</translation>
    </message>
    <message>
        <source>Karten löschen</source>
        <translation>Karten löschen</translation>
    </message>
    <message>
        <source>Eine Lektion darf nicht leer sein. Es muss mindestens&lt;br&gt; &lt;i&gt;eine&lt;/i&gt; Karte in ihr enthalten sein.&lt;br&gt;</source>
        <translation>Eine Lektion darf nicht leer sein. Es muss mindestens&lt;br&gt; &lt;i&gt;eine&lt;/i&gt; Karte in ihr enthalten sein.&lt;br&gt;</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Alle</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>Frage</source>
        <translation>Frage</translation>
    </message>
    <message>
        <source>Antwort</source>
        <translation>Antwort</translation>
    </message>
    <message>
        <source>Ungültiger Kategoriename</source>
        <translation>Ungültiger Kategoriename</translation>
    </message>
    <message>
        <source>Der Name enthält Zeichen, die in einem Kategorienamen nicht gespeichert werden können.

Bitte verwenden Sie nur Buchstaben westeuropäischer Sprachen, Ziffern und Satzzeichen.

</source>
        <translation>Der Name enthält Zeichen, die in einem Kategorienamen nicht gespeichert werden können.

Bitte verwenden Sie nur Buchstaben westeuropäischer Sprachen, Ziffern und Satzzeichen.

</translation>
    </message>
    <message>
        <source>Neue Kategorie</source>
        <translation>Neue Kategorie</translation>
    </message>
    <message>
        <source>Kategorie löschen</source>
        <translation>Kategorie löschen</translation>
    </message>
    <message>
        <source>Möchten Sie die ausgewählte Kategorie wirklich löschen? &lt;br&gt;Dabei werden alle in ihr vorhandenen Einträge in die &lt;br&gt;Kategorie &quot;Nicht zugewiesen&quot; verschoben.&lt;br&gt;&lt;br&gt;Sollte diese Kategorie nicht vorhanden sein,&lt;br&gt;	wird sie neu erstellt.&lt;br&gt;&lt;br&gt;Ausgewählte Kategorie löschen?</source>
        <translation>Möchten Sie die ausgewählte Kategorie wirklich löschen? &lt;br&gt;Dabei werden alle in ihr vorhandenen Einträge in die &lt;br&gt;Kategorie &quot;Nicht zugewiesen&quot; verschoben.&lt;br&gt;&lt;br&gt;Sollte diese Kategorie nicht vorhanden sein,&lt;br&gt;	wird sie neu erstellt.&lt;br&gt;&lt;br&gt;Ausgewählte Kategorie löschen?</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Löschen der Kategorie fehlgeschlagen</source>
        <translation>Löschen der Kategorie fehlgeschlagen</translation>
    </message>
    <message>
        <source>Mindestens eine Lektion ist in der Kategorie schon vorhanden!

Bitte ändern Sie den Namen der Lektion.

</source>
        <translation>Mindestens eine Lektion ist in der Kategorie schon vorhanden!

Bitte ändern Sie den Namen der Lektion.

</translation>
    </message>
    <message>
        <source>Multiple Choice-Vokabeln</source>
        <translation>Multiple Choice-Vokabeln</translation>
    </message>
    <message>
        <source>Vokabeln ohne Multiple Choice</source>
        <translation>Vokabeln ohne Multiple Choice</translation>
    </message>
    <message>
        <source>&lt;br&gt;Welchen Typ der als CSV gespeicherten Lektion möchten Sie importieren?&lt;br&gt;&lt;br&gt;</source>
        <translation>&lt;br&gt;Welchen Typ der als CSV gespeicherten Lektion möchten Sie importieren?&lt;br&gt;&lt;br&gt;</translation>
    </message>
    <message>
        <source>CVS-Import</source>
        <translation>CSV-Import</translation>
    </message>
    <message>
        <source>Bitte wählen Sie zunächst eine Lektion aus, in die &lt;br&gt;eine CSV-Datei importiert werden kann.</source>
        <translation>Bitte wählen Sie zunächst eine Lektion aus, in die &lt;br&gt;eine CSV-Datei importiert werden kann.</translation>
    </message>
    <message>
        <source>CSV Import</source>
        <translation>CSV Import</translation>
    </message>
    <message>
        <source>CSV Datei (*.csv)</source>
        <translation>CSV Datei (*.csv)</translation>
    </message>
    <message>
        <source>CVS-Export</source>
        <translation>CSV-Export</translation>
    </message>
    <message>
        <source>&lt;b&gt;Achtung:&lt;/b&gt; Unicode-Zeichensätze und Text-Formate&lt;br&gt;gehen beim Export in das CVS-Format verloren.&lt;br&gt;&lt;br&gt;&lt;b&gt;Hinweis:&lt;/b&gt; Zeilenumbrüche werden übernommen und&lt;br&gt;können in Kognitra wieder eingelesen werden.&lt;br&gt;</source>
        <translation>&lt;b&gt;Achtung:&lt;/b&gt; Unicode-Zeichensätze und Text-Formate&lt;br&gt;gehen beim Export in das CSV-Format verloren.&lt;br&gt;&lt;br&gt;&lt;b&gt;Hinweis:&lt;/b&gt; Zeilenumbrüche werden übernommen und&lt;br&gt;können in Kognitra wieder eingelesen werden.&lt;br&gt;</translation>
    </message>
    <message>
        <source>CSV-Export</source>
        <translation>CSV-Export</translation>
    </message>
    <message>
        <source>Die CSV-Datei konnte nicht geschrieben werden:
%1</source>
        <translation>Die CSV-Datei konnte nicht geschrieben werden:
%1</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Bullet List (Punkt)</source>
        <translation>Aufzählung (Punkt)</translation>
    </message>
    <message>
        <source>Bullet List (Kreis)</source>
        <translation>Aufzählung (Kreis)</translation>
    </message>
    <message>
        <source>Bullet List (Quadrat)</source>
        <translation>Aufzählung (Quadrat)</translation>
    </message>
    <message>
        <source>Ordered List (Decimal)</source>
        <translation>Nummerierung (1, 2, 3)</translation>
    </message>
    <message>
        <source>Ordered List (Alpha lower)</source>
        <translation>Nummerierung (a, b, c)</translation>
    </message>
    <message>
        <source>Ordered List (Alpha upper)</source>
        <translation>Nummerierung (A, B, C)</translation>
    </message>
    <message>
        <source>Änderungen übernehmen</source>
        <translation>Änderungen übernehmen</translation>
    </message>
    <message>
        <source>Die von Ihnen vorgenommen Änderungen an den Karten gehen verloren, wenn sie nicht gespeichert werden. Möchten Sie die Änderungen sichern?

</source>
        <translation>Die von Ihnen vorgenommen Änderungen an den Karten gehen verloren, wenn sie nicht gespeichert werden. Möchten Sie die Änderungen sichern?

</translation>
    </message>
    <message>
        <source>Lektion Laden</source>
        <translation>Lektion Laden</translation>
    </message>
    <message>
        <source>Lektionsdatei (*.lec *.qlx)</source>
        <translation>Lektionsdatei (*.lec *.qlx)</translation>
    </message>
    <message>
        <source>Lektion laden</source>
        <translation>Lektion laden</translation>
    </message>
    <message>
        <source>Die Lektion konnte nicht gelesen werden.</source>
        <translation>Die Lektion konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Lektion ist bereits vorhanden</source>
        <translation>Lektion ist bereits vorhanden</translation>
    </message>
    <message>
        <source>Die Lektion ist als Sublektion schon vorhanden!

Bitte fügen Sie eine Lektion mit anderem Namen hinzu.

</source>
        <translation>Die Lektion ist als Sublektion schon vorhanden!

Bitte fügen Sie eine Lektion mit anderem Namen hinzu.

</translation>
    </message>
    <message>
        <source>Lektion Speichern unter...</source>
        <translation>Lektion Speichern unter...</translation>
    </message>
    <message>
        <source>Bitte wählen Sie zuerst eine Lektion aus!</source>
        <translation>Bitte wählen Sie zuerst eine Lektion aus!</translation>
    </message>
    <message>
        <source>Lektion Speichern</source>
        <translation>Lektion Speichern</translation>
    </message>
    <message>
        <source>Lektion Datei (*.lec)</source>
        <translation>Lektion Datei (*.lec)</translation>
    </message>
    <message>
        <source>Lektion speichern</source>
        <translation>Lektion speichern</translation>
    </message>
    <message>
        <source>Die Lektion konnte nicht gespeichert werden:
%1</source>
        <translation>Die Lektion konnte nicht gespeichert werden:
%1</translation>
    </message>
    <message>
        <source>Die Lektion ist in der Kategorie schon vorhanden!

Bitte fügen Sie eine Lektion mit anderem Namen hinzu.

</source>
        <translation>Die Lektion ist in der Kategorie schon vorhanden!

Bitte fügen Sie eine Lektion mit anderem Namen hinzu.

</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Die maximale Tiefe von 3 Unterknoten darf nicht überschritten werden.&lt;br&gt;</source>
        <translation>Die maximale Tiefe von 3 Unterknoten darf nicht überschritten werden.&lt;br&gt;</translation>
    </message>
    <message>
        <source>Eintrag bereits vorhanden</source>
        <translation>Eintrag bereits vorhanden</translation>
    </message>
    <message>
        <source>Eine Lektion mit diesem Namen ist bereits vorhanden.&lt;br&gt;&lt;br&gt;Geben Sie bitte einen anderen Namen ein.&lt;br&gt;&lt;br&gt;</source>
        <translation>Eine Lektion mit diesem Namen ist bereits vorhanden.&lt;br&gt;&lt;br&gt;Geben Sie bitte einen anderen Namen ein.&lt;br&gt;&lt;br&gt;</translation>
    </message>
    <message>
        <source>Lektion löschen</source>
        <translation>Lektion löschen</translation>
    </message>
    <message>
        <source>Möchten Sie die ausgewählte(n) Lektion(en) mitsamt Sublektionen wirklich löschen?

</source>
        <translation>Möchten Sie die ausgewählte(n) Lektion(en) mitsamt Sublektionen wirklich löschen?

</translation>
    </message>
    <message>
        <source>Lektion verschieben</source>
        <translation>Lektion verschieben</translation>
    </message>
    <message>
        <source>
Eine Lektion war schon vorhanden. 
Verschieben von Lektionen wurde abgebrochen.
</source>
        <translation>
Eine Lektion war schon vorhanden. 
Verschieben von Lektionen wurde abgebrochen.
</translation>
    </message>
    <message>
        <source>Bild Laden</source>
        <translation>Bild Laden</translation>
    </message>
    <message>
        <source>Alle Unterstützten Formate (*.jpg *.jpeg *.png *.gif *.bmp)</source>
        <translation>Alle Unterstützten Formate (*.jpg *.jpeg *.png *.gif *.bmp)</translation>
    </message>
    <message>
        <source>MindMap laden</source>
        <translation>MindMap laden</translation>
    </message>
    <message>
        <source>FreeMind- Mindmap (*.mm);;XMind- Mindmap (*.xmind);;Alle Dateien (*.*)</source>
        <translation>FreeMind- Mindmap (*.mm);;XMind- Mindmap (*.xmind);;Alle Dateien (*.*)</translation>
    </message>
    <message>
        <source>Audio Datei laden</source>
        <translation>Audio Datei laden</translation>
    </message>
    <message>
        <source>Audio Datei (*.*)</source>
        <translation>Audio Datei (*.*)</translation>
    </message>
    <message>
        <source>Multiple Choice</source>
        <translation>Multiple Choice</translation>
    </message>
    <message>
        <source>Richtige Antwort</source>
        <translation>Richtige Antwort</translation>
    </message>
    <message>
        <source>Falsche Antwort</source>
        <translation>Falsche Antwort</translation>
    </message>
    <message>
        <source>Kategorie hinzufügen</source>
        <translation>Kategorie hinzufügen</translation>
    </message>
    <message>
        <source>Kategorie umbenennen</source>
        <translation>Kategorie umbenennen</translation>
    </message>
    <message>
        <source>Auswahl aus Lernauswahl entfernen</source>
        <translation>Auswahl aus Lernauswahl entfernen</translation>
    </message>
    <message>
        <source>Neue Lektion</source>
        <translation>Neue Lektion</translation>
    </message>
    <message>
        <source>Neue Sublektion</source>
        <translation>Neue Sublektion</translation>
    </message>
    <message>
        <source>Lektion laden...</source>
        <translation>Lektion laden...</translation>
    </message>
    <message>
        <source>Lektion speichern...</source>
        <translation>Lektion speichern...</translation>
    </message>
    <message>
        <source>Lektion bzw. Sublektion löschen</source>
        <translation>Lektion bzw. Sublektion löschen</translation>
    </message>
    <message>
        <source>Lektion kopieren</source>
        <translation>Lektion kopieren</translation>
    </message>
    <message>
        <source>Lektion einfügen</source>
        <translation>Lektion einfügen</translation>
    </message>
    <message>
        <source>Lektion drucken</source>
        <translation>Lektion drucken</translation>
    </message>
    <message>
        <source>Liste drucken</source>
        <translation>Liste drucken</translation>
    </message>
    <message>
        <source>Neue Karte</source>
        <translation>Neue Karte</translation>
    </message>
    <message>
        <source>Karte löschen</source>
        <translation>Karte löschen</translation>
    </message>
    <message>
        <source>Karte vertauschen</source>
        <translation>Karte vertauschen</translation>
    </message>
    <message>
        <source>Bilder für diese Karte</source>
        <translation>Bilder für diese Karte</translation>
    </message>
    <message>
        <source>Links: Kein Bild zugeordnet</source>
        <translation>Links: Kein Bild zugeordnet</translation>
    </message>
    <message>
        <source>Bild zur Frage hinzufügen...</source>
        <translation>Bild zur Frage hinzufügen...</translation>
    </message>
    <message>
        <source>Bild von der Frage entfernen</source>
        <translation>Bild von der Frage entfernen</translation>
    </message>
    <message>
        <source>Rechts: Kein Bild zugeordnet</source>
        <translation>Rechts: Kein Bild zugeordnet</translation>
    </message>
    <message>
        <source>Bild zur Antwort hinzufügen...</source>
        <translation>Bild zur Antwort hinzufügen...</translation>
    </message>
    <message>
        <source>Bild von der Antwort entfernen</source>
        <translation>Bild von der Antwort entfernen</translation>
    </message>
    <message>
        <source>MindMaps für die Karte</source>
        <translation>MindMaps für die Karte</translation>
    </message>
    <message>
        <source>Keine Mindmap-Datei geladen</source>
        <translation>Keine Mindmap-Datei geladen</translation>
    </message>
    <message>
        <source>Mindmap der Frage zuordnen...</source>
        <translation>Mindmap der Frage zuordnen...</translation>
    </message>
    <message>
        <source>Bearbeiten / Anzeigen</source>
        <translation>Bearbeiten / Anzeigen</translation>
    </message>
    <message>
        <source>Entfernen</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>MindMap der Antwort zuordnen...</source>
        <translation>MindMap der Antwort zuordnen...</translation>
    </message>
    <message>
        <source>Audiodatei für die Karte</source>
        <translation>Audiodatei für die Karte</translation>
    </message>
    <message>
        <source>Keine Datei angegeben (Links)</source>
        <translation>Keine Datei angegeben (Links)</translation>
    </message>
    <message>
        <source>Der Frage eine Audiodatei zuordnen</source>
        <translation>Der Frage eine Audiodatei zuordnen</translation>
    </message>
    <message>
        <source>Audio Wiedergeben</source>
        <translation>Audio Wiedergeben</translation>
    </message>
    <message>
        <source>Keine Datei angegeben (Rechts)</source>
        <translation>Keine Datei angegeben (Rechts)</translation>
    </message>
    <message>
        <source>Der Antwort eine Audiodatei zuordnen</source>
        <translation>Der Antwort eine Audiodatei zuordnen</translation>
    </message>
    <message>
        <source>Kasten</source>
        <translation>Kasten</translation>
    </message>
    <message>
        <source>Der Frage wurde noch kein Bild zugeordnet.</source>
        <translation>Der Frage wurde noch kein Bild zugeordnet.</translation>
    </message>
    <message>
        <source>Der Antwort wurde noch kein Bild zugeordnet.</source>
        <translation>Der Antwort wurde noch kein Bild zugeordnet.</translation>
    </message>
    <message>
        <source>Der Frage wurde noch keine Audiodatei zugeordnet.</source>
        <translation>Der Frage wurde noch keine Audiodatei zugeordnet.</translation>
    </message>
    <message>
        <source>Der Antwort wurde noch keine Audiodatei zugeordnet.</source>
        <translation>Der Antwort wurde noch keine Audiodatei zugeordnet.</translation>
    </message>
    <message>
        <source>Der Frage wurde noch keine MindMap zugeordnet</source>
        <translation>Der Frage wurde noch keine MindMap zugeordnet</translation>
    </message>
    <message>
        <source>Der Antwort wurde noch keine MindMap zugeordnet</source>
        <translation>Der Antwort wurde noch keine MindMap zugeordnet</translation>
    </message>
    <message>
        <source>&lt;b&gt;%1&lt;/b&gt;&lt;br /&gt;Anzahl Karten: &lt;b&gt;%2&lt;/b&gt;</source>
        <translation>&lt;b&gt;%1&lt;/b&gt;&lt;br /&gt;Anzahl Karten: &lt;b&gt;%2&lt;/b&gt;</translation>
    </message>
    <message>
        <source>CSV-Import</source>
        <translation>CSV-Import</translation>
    </message>
    <message>
        <source>Die CSV-Datei ist zu groß, um sie zu importieren.&lt;br&gt;Es wurde keine Karte importiert.&lt;br&gt;&lt;br&gt;Bitte teilen Sie die Datei in kleinere Dateien auf.</source>
        <translation>Die CSV-Datei ist zu groß, um sie zu importieren.&lt;br&gt;Es wurde keine Karte importiert.&lt;br&gt;&lt;br&gt;Bitte teilen Sie die Datei in kleinere Dateien auf.</translation>
    </message>
    <message>
        <source>Anhang zu groß</source>
        <translation>Anhang zu groß</translation>
    </message>
    <message>
        <source>Die Datei %1 kann nicht angehängt werden: Mit ihr würde das Profil größer, als es gespeichert werden kann.</source>
        <translation>Die Datei %1 kann nicht angehängt werden: Mit ihr würde das Profil größer, als es gespeichert werden kann.</translation>
    </message>
</context>
<context>
    <name>CMXUserMenuClass</name>
    <message>
        <source>Lektionsauswahl</source>
        <translation>Lektionsauswahl</translation>
    </message>
    <message>
        <source>  Hauptmenü</source>
        <translation>  Hauptmenü</translation>
    </message>
    <message>
        <source>Hilfe zu dieser Ansicht anzeigen</source>
        <translation>Hilfe zu dieser Ansicht anzeigen</translation>
    </message>
    <message>
        <source>?</source>
        <translation>?</translation>
    </message>
    <message>
        <source>Abmelden und zurück zur Benutzerauswahl</source>
        <translation>Abmelden und zurück zur Benutzerauswahl</translation>
    </message>
    <message>
        <source>QSplitter::handle:horizontal { image: url(:/img/splitter.gif); }</source>
        <translation>QSplitter::handle:horizontal { image: url(:/img/splitter.gif); }</translation>
    </message>
    <message>
        <source>Kategorie:</source>
        <translation>Kategorie:</translation>
    </message>
    <message>
        <source>Hinzufügen zur Lernauswahl</source>
        <translation>Hinzufügen zur Lernauswahl</translation>
    </message>
    <message>
        <source>Lernen</source>
        <translation>Lernen</translation>
    </message>
    <message>
        <source>&lt;&lt;</source>
        <translation>&lt;&lt;</translation>
    </message>
    <message>
        <source>Filtern nach</source>
        <translation>Filtern nach</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;body&gt;&lt;p&gt;Es ist Frage/Antwort/Alle  Auswahl-Filter.&lt;/p&gt;&lt;p&gt;Der Filter wirkt auf die Spalte Frage,&lt;/p&gt;&lt;p&gt;auf die Spalte Antwort&lt;/p&gt;&lt;p&gt;oder auf beide Spalten zugleich (Alle).&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;body&gt;&lt;p&gt;Es ist Frage/Antwort/Alle  Auswahl-Filter.&lt;/p&gt;&lt;p&gt;Der Filter wirkt auf die Spalte Frage,&lt;/p&gt;&lt;p&gt;auf die Spalte Antwort&lt;/p&gt;&lt;p&gt;oder auf beide Spalten zugleich (Alle).&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Frage</source>
        <translation>Frage</translation>
    </message>
    <message>
        <source>Antwort</source>
        <translation>Antwort</translation>
    </message>
    <message>
        <source>Text Font Type</source>
        <translation>Schriftart</translation>
    </message>
    <message>
        <source>Text Font Size</source>
        <translation>Schriftgröße</translation>
    </message>
    <message>
        <source>Text Font Bold (Fett)</source>
        <translation>Fett</translation>
    </message>
    <message>
        <source>Text Font Italic (Kursiv)</source>
        <translation>Kursiv</translation>
    </message>
    <message>
        <source>Text Font Underline</source>
        <translation>Unterstrichen</translation>
    </message>
    <message>
        <source>Text Font Color</source>
        <translation>Schriftfarbe</translation>
    </message>
    <message>
        <source>Text Style</source>
        <translation>Listenformat</translation>
    </message>
    <message>
        <source>Align Text Left</source>
        <translation>Linksbündig</translation>
    </message>
    <message>
        <source>Align Text Center</source>
        <translation>Zentriert</translation>
    </message>
    <message>
        <source>Align Text Right</source>
        <translation>Rechtsbündig</translation>
    </message>
    <message>
        <source>&lt;!DOCTYPE HTML PUBLIC &quot;-//W3C//DTD HTML 4.0//EN&quot; &quot;http://www.w3.org/TR/REC-html40/strict.dtd&quot;&gt;
&lt;html&gt;&lt;head&gt;&lt;meta name=&quot;qrichtext&quot; content=&quot;1&quot; /&gt;&lt;/head&gt;&lt;body style=&quot; font-family:&apos;Times New Roman&apos;; font-size:12pt; font-weight:400; font-style:normal;&quot;&gt;
&lt;p style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;!DOCTYPE HTML PUBLIC &quot;-//W3C//DTD HTML 4.0//EN&quot; &quot;http://www.w3.org/TR/REC-html40/strict.dtd&quot;&gt;
&lt;html&gt;&lt;head&gt;&lt;meta name=&quot;qrichtext&quot; content=&quot;1&quot; /&gt;&lt;/head&gt;&lt;body style=&quot; font-family:&apos;Times New Roman&apos;; font-size:12pt; font-weight:400; font-style:normal;&quot;&gt;
&lt;p style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Eselsbrücke</source>
        <translation>Eselsbrücke</translation>
    </message>
    <message>
        <source>&lt;!DOCTYPE HTML PUBLIC &quot;-//W3C//DTD HTML 4.0//EN&quot; &quot;http://www.w3.org/TR/REC-html40/strict.dtd&quot;&gt;
&lt;html&gt;&lt;head&gt;&lt;meta name=&quot;qrichtext&quot; content=&quot;1&quot; /&gt;&lt;/head&gt;&lt;body&gt;
&lt;p style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;!DOCTYPE HTML PUBLIC &quot;-//W3C//DTD HTML 4.0//EN&quot; &quot;http://www.w3.org/TR/REC-html40/strict.dtd&quot;&gt;
&lt;html&gt;&lt;head&gt;&lt;meta name=&quot;qrichtext&quot; content=&quot;1&quot; /&gt;&lt;/head&gt;&lt;body&gt;
&lt;p style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&gt;&gt;</source>
        <translation>&gt;&gt;</translation>
    </message>
    <message>
        <source>&amp;Speichern (Alt + S)</source>
        <translation>&amp;Speichern (Alt + S)</translation>
    </message>
    <message>
        <source>Zeige Bild</source>
        <translation>Zeige Bild</translation>
    </message>
    <message>
        <source>Multiple Choice</source>
        <translation>Multiple Choice</translation>
    </message>
</context>
<context>
    <name>CMXUserSettingsMainWindow</name>
    <message>
        <source>0 (Unbegrenzt)</source>
        <translation>0 (Unbegrenzt)</translation>
    </message>
</context>
<context>
    <name>CMXUserSettingsMainWindowClass</name>
    <message>
        <source>Einstellungen zum Lernmodus</source>
        <translation>Einstellungen zum Lernmodus</translation>
    </message>
    <message>
        <source>Profileinstellungen</source>
        <translation>Profileinstellungen</translation>
    </message>
    <message>
        <source>DE (Deutsch)</source>
        <translation>DE (Deutsch)</translation>
    </message>
    <message>
        <source>EN (English)</source>
        <translation>EN (English)</translation>
    </message>
    <message>
        <source>US (USA)</source>
        <translation>US (USA)</translation>
    </message>
    <message>
        <source>Sprache</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Neues Passwort</source>
        <translation>Neues Passwort</translation>
    </message>
    <message>
        <source>Passwort</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>Memory</source>
        <translation>Memory</translation>
    </message>
    <message>
        <source>Zufallsabfrage</source>
        <translation>Zufallsabfrage</translation>
    </message>
    <message>
        <source>Prüfungsmodus</source>
        <translation>Prüfungsmodus</translation>
    </message>
    <message>
        <source>Langzeitgedächtnismodus</source>
        <translation>Langzeitgedächtnismodus</translation>
    </message>
    <message>
        <source>Wiedervorlage von Karten in Kasten 1, 2 ... 6 in Tagen.</source>
        <translation>Wiedervorlage von Karten in Kasten 1, 2 ... 6 in Tagen.</translation>
    </message>
    <message>
        <source>Kasten 1</source>
        <translation>Kasten 1</translation>
    </message>
    <message>
        <source>Kasten 2</source>
        <translation>Kasten 2</translation>
    </message>
    <message>
        <source>Kasten 3</source>
        <translation>Kasten 3</translation>
    </message>
    <message>
        <source>Kasten 4</source>
        <translation>Kasten 4</translation>
    </message>
    <message>
        <source>Kasten 5</source>
        <translation>Kasten 5</translation>
    </message>
    <message>
        <source>Kasten 6</source>
        <translation>Kasten 6</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>3</source>
        <translation>3</translation>
    </message>
    <message>
        <source>10</source>
        <translation>10</translation>
    </message>
    <message>
        <source>30</source>
        <translation>30</translation>
    </message>
    <message>
        <source>50</source>
        <translation>50</translation>
    </message>
    <message>
        <source>80</source>
        <translation>80</translation>
    </message>
    <message>
        <source>Standard wiederherstellen</source>
        <translation>Standard wiederherstellen</translation>
    </message>
    <message>
        <source>Anzahl der an einem Tag zu lernenden Karten:</source>
        <translation>Anzahl der an einem Tag zu lernenden Karten:</translation>
    </message>
    <message>
        <source>Der Wert 0 bedeutet: keine Beschränkung</source>
        <translation>Der Wert 0 bedeutet: keine Beschränkung</translation>
    </message>
    <message>
        <source>Speichern</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>  Einstellungen zum Lernmodus</source>
        <translation>  Einstellungen zum Lernmodus</translation>
    </message>
    <message>
        <source>Lernmethode</source>
        <translation>Lernmethode</translation>
    </message>
    <message>
        <source>Erweiterte Optionen</source>
        <translation>Erweiterte Optionen</translation>
    </message>
    <message>
        <source>?</source>
        <translation>?</translation>
    </message>
    <message>
        <source>Hilfe zu dieser Ansicht anzeigen</source>
        <translation>Hilfe zu dieser Ansicht anzeigen</translation>
    </message>
</context>
<context>
    <name>CMXVocableModel</name>
    <message>
        <source>Frage</source>
        <translation>Frage</translation>
    </message>
    <message>
        <source>Antwort</source>
        <translation>Antwort</translation>
    </message>
    <message>
        <source>Neuer Eintrag</source>
        <translation>Neuer Eintrag</translation>
    </message>
    <message>
        <source>Eine neue leere Zeile mit &quot;Neuer Eintrag&quot; ist schon vorhanden!

Bitte benutzen Sie diese Zeile um neue Daten hinzufügen.

</source>
        <translation>Eine neue leere Zeile mit &quot;Neuer Eintrag&quot; ist schon vorhanden!

Bitte benutzen Sie diese Zeile um neue Daten hinzufügen.

</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
</context>
<context>
    <name>MXDRClass</name>
    <message>
        <source>Kognitra</source>
        <translation>Kognitra</translation>
    </message>
    <message>
        <source>Datei</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Kategorie</source>
        <translation>Kategorie</translation>
    </message>
    <message>
        <source>Lektion</source>
        <translation>Lektion</translation>
    </message>
    <message>
        <source>CSV-Tool</source>
        <translation>CSV-Tool</translation>
    </message>
    <message>
        <source>Karte</source>
        <translation>Karte</translation>
    </message>
    <message>
        <source>Einfügen</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Bild</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>MindMap (FreeMind)</source>
        <translation>MindMap (FreeMind)</translation>
    </message>
    <message>
        <source>Audiodatei</source>
        <translation>Audiodatei</translation>
    </message>
    <message>
        <source>Multiple Choice</source>
        <translation>Multiple Choice</translation>
    </message>
    <message>
        <source>Ansicht</source>
        <translation>Ansicht</translation>
    </message>
    <message>
        <source>Lernmodus</source>
        <translation>Lernmodus</translation>
    </message>
    <message>
        <source>Lernstatistik</source>
        <translation>Lernstatistik</translation>
    </message>
    <message>
        <source>Optionen</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Hilfe</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Benutzer neu anlegen</source>
        <translation>Benutzer neu anlegen</translation>
    </message>
    <message>
        <source>Benutzer löschen</source>
        <translation>Benutzer löschen</translation>
    </message>
    <message>
        <source>Benutzer speichern</source>
        <translation>Benutzer speichern</translation>
    </message>
    <message>
        <source>Abmelden</source>
        <translation>Abmelden</translation>
    </message>
    <message>
        <source>Beenden</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Neue Kategorie</source>
        <translation>Neue Kategorie</translation>
    </message>
    <message>
        <source>Kategorie löschen</source>
        <translation>Kategorie löschen</translation>
    </message>
    <message>
        <source>Kategorie umbenennen</source>
        <translation>Kategorie umbenennen</translation>
    </message>
    <message>
        <source>Neue Lektion</source>
        <translation>Neue Lektion</translation>
    </message>
    <message>
        <source>Neue Sublektion</source>
        <translation>Neue Sublektion</translation>
    </message>
    <message>
        <source>Lektion laden</source>
        <translation>Lektion laden</translation>
    </message>
    <message>
        <source>Lektion speichern</source>
        <translation>Lektion speichern</translation>
    </message>
    <message>
        <source>Lektion löschen</source>
        <translation>Lektion löschen</translation>
    </message>
    <message>
        <source>Lektion bzw. Sublektion löschen</source>
        <translation>Lektion bzw. Sublektion löschen</translation>
    </message>
    <message>
        <source>Importieren</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <source>Exportieren</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>Umbenennen...</source>
        <translation>Umbenennen...</translation>
    </message>
    <message>
        <source>Lektion drucken</source>
        <translation>Lektion drucken</translation>
    </message>
    <message>
        <source>Neue Karte</source>
        <translation>Neue Karte</translation>
    </message>
    <message>
        <source>Karte löschen</source>
        <translation>Karte löschen</translation>
    </message>
    <message>
        <source>Der Frage ein Bild zuordnen</source>
        <translation>Der Frage ein Bild zuordnen</translation>
    </message>
    <message>
        <source>Der Antwort ein Bild zuordnen</source>
        <translation>Der Antwort ein Bild zuordnen</translation>
    </message>
    <message>
        <source>Der Frage eine Mindmap zuordnen</source>
        <translation>Der Frage eine Mindmap zuordnen</translation>
    </message>
    <message>
        <source>Der Antwort eine Mindmap zuordnen</source>
        <translation>Der Antwort eine Mindmap zuordnen</translation>
    </message>
    <message>
        <source>Der Frage eine Audiodatei zuordnen</source>
        <translation>Der Frage eine Audiodatei zuordnen</translation>
    </message>
    <message>
        <source>Der Antwort eine Audiodatei zuordnen</source>
        <translation>Der Antwort eine Audiodatei zuordnen</translation>
    </message>
    <message>
        <source>Linke Seite: Richtige Antwort...</source>
        <translation>Linke Seite: Richtige Antwort...</translation>
    </message>
    <message>
        <source>Linke Seite: Falsche Antwort...</source>
        <translation>Linke Seite: Falsche Antwort...</translation>
    </message>
    <message>
        <source>Rechte Seite: Richtige Antwort...</source>
        <translation>Rechte Seite: Richtige Antwort...</translation>
    </message>
    <message>
        <source>Rechte Seite: Falsche Antwort...</source>
        <translation>Rechte Seite: Falsche Antwort...</translation>
    </message>
    <message>
        <source>Bilder anzeigen</source>
        <translation>Bilder anzeigen</translation>
    </message>
    <message>
        <source>MindMaps anzeigen</source>
        <translation>MindMaps anzeigen</translation>
    </message>
    <message>
        <source>Eselsbrücke editieren</source>
        <translation>Eselsbrücke editieren</translation>
    </message>
    <message>
        <source>Langzeitgedächtnismodus</source>
        <translation>Langzeitgedächtnismodus</translation>
    </message>
    <message>
        <source>Zufallsabfrage</source>
        <translation>Zufallsabfrage</translation>
    </message>
    <message>
        <source>Prüfungsmodus</source>
        <translation>Prüfungsmodus</translation>
    </message>
    <message>
        <source>Optionen zum Lernmodus</source>
        <translation>Optionen zum Lernmodus</translation>
    </message>
    <message>
        <source>Tagesstatistik zurücksetzen</source>
        <translation>Tagesstatistik zurücksetzen</translation>
    </message>
    <message>
        <source>Einstellungen</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>AutoUpdate</source>
        <translation>Automatisch aktualisieren</translation>
    </message>
    <message>
        <source>Senden an Mobiltelefon</source>
        <translation>Senden an Mobiltelefon</translation>
    </message>
    <message>
        <source>Über Kognitra...</source>
        <translation>Über Kognitra...</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Inhalt</source>
        <translation>Inhalt</translation>
    </message>
    <message>
        <source>Über</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Benutzereinstellungen</source>
        <translation>Benutzereinstellungen</translation>
    </message>
    <message>
        <source>tttt</source>
        <translation>tttt</translation>
    </message>
    <message>
        <source>Kopieren</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Lektion verschieben</source>
        <translation>Lektion verschieben</translation>
    </message>
</context>
<context>
    <name>MXDRv2</name>
    <message>
        <source>Kognitra Langzeitgedächtnistrainer Version </source>
        <translation>Kognitra Langzeitgedächtnistrainer Version </translation>
    </message>
    <message>
        <source>Lektion verschieben</source>
        <translation>Lektion verschieben</translation>
    </message>
    <message>
        <source>
Bitte wählen Sie zuerst einen Benutzer aus!
</source>
        <translation>
Bitte wählen Sie zuerst einen Benutzer aus!
</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>
Das eingegebene Passwort ist falsch! 
Bitte versuchen Sie es nochmal.
</source>
        <translation>
Das eingegebene Passwort ist falsch! 
Bitte versuchen Sie es nochmal.
</translation>
    </message>
    <message>
        <source>
Beim Schreiben des Profils trat ein Ausnahmefehler auf.
Bitte versuchen Sie es erneut. Sollte es dann nicht
funktionieren, kontaktieren Sie bitte den Support.</source>
        <translation>
Beim Schreiben des Profils trat ein Ausnahmefehler auf.
Bitte versuchen Sie es erneut. Sollte es dann nicht
funktionieren, kontaktieren Sie bitte den Support.</translation>
    </message>
    <message>
        <source>Benutzerdaten speichern</source>
        <translation>Benutzerdaten speichern</translation>
    </message>
    <message>
        <source>
Benutzerdaten sind gespeichert
</source>
        <translation>
Benutzerdaten sind gespeichert
</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>Beenden</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>
Möchten Sie die Änderungen speichern?
</source>
        <translation>
Möchten Sie die Änderungen speichern?
</translation>
    </message>
    <message>
        <source>Möchten Sie die Änderungen speichern?</source>
        <translation>Möchten Sie die Änderungen speichern?</translation>
    </message>
    <message>
        <source>Laden von Profilen</source>
        <translation>Laden von Profilen</translation>
    </message>
    <message>
        <source>&lt;br /&gt;Einige Profile konnten nicht geladen werden, da die Profildateien korrupt scheinen.&lt;br /&gt;&lt;br /&gt;Bitte kontaktieren Sie den Support, um Hilfe zu erhalten.</source>
        <translation>&lt;br /&gt;Einige Profile konnten nicht geladen werden, da die Profildateien korrupt scheinen.&lt;br /&gt;&lt;br /&gt;Bitte kontaktieren Sie den Support, um Hilfe zu erhalten.</translation>
    </message>
    <message>
        <source>Beim laden der Profile trat folgendes Problem auf:</source>
        <translation>Beim laden der Profile trat folgendes Problem auf:</translation>
    </message>
    <message>
        <source>Bitte kontaktieren Sie den Support, um Hilfe zu erhalten.</source>
        <translation>Bitte kontaktieren Sie den Support, um Hilfe zu erhalten.</translation>
    </message>
    <message>
        <source>Über Kognitra...</source>
        <translation>Über Kognitra...</translation>
    </message>
    <message>
        <source>Sie benutzen Kognitra %1.

Eine neue Version (%2) von Kognitra steht zur Verfügung.

Möchten Sie Ihr Kognitra jetzt aktualisieren?</source>
        <translation>Sie benutzen Kognitra %1.

Eine neue Version (%2) von Kognitra steht zur Verfügung.

Möchten Sie Ihr Kognitra jetzt aktualisieren?</translation>
    </message>
    <message>
        <source>Bitte wählen Sie zuerst einen Benutzer aus!</source>
        <translation>Bitte wählen Sie zuerst einen Benutzer aus!</translation>
    </message>
    <message>
        <source>Benutzereinstellungen</source>
        <translation>Benutzereinstellungen</translation>
    </message>
    <message>
        <source>Kognitra Optionen</source>
        <translation>Kognitra Optionen</translation>
    </message>
    <message>
        <source>&lt;br&gt;Die Einstellungen konnten nicht gespeichert werden, weil die eingegebenen Pfad- bzw. Dateinamen nicht korrekt sind oder nicht existieren. Bitte überprüfen Sie Ihre Eingaben!&lt;br&gt;</source>
        <translation>&lt;br&gt;Die Einstellungen konnten nicht gespeichert werden, weil die eingegebenen Pfad- bzw. Dateinamen nicht korrekt sind oder nicht existieren. Bitte überprüfen Sie Ihre Eingaben!&lt;br&gt;</translation>
    </message>
    <message>
        <source>Lernstatistik</source>
        <translation>Lernstatistik</translation>
    </message>
    <message>
        <source>Neuer Benutzer</source>
        <translation>Neuer Benutzer</translation>
    </message>
    <message>
        <source>
Dieses Passwort kann leider nicht verwendet werden.
Bitte wählen Sie ein anderes Passwort.
</source>
        <translation>
Dieses Passwort kann leider nicht verwendet werden.
Bitte wählen Sie ein anderes Passwort.
</translation>
    </message>
    <message>
        <source>
Die eingegebenen Passwörter stimmen nicht miteinander überein.
</source>
        <translation>
Die eingegebenen Passwörter stimmen nicht miteinander überein.
</translation>
    </message>
    <message>
        <source>
Bitte geben Sie einen gültigen Benutzernamen an!&lt;br&gt;&lt;br&gt;Der Name enthält Zeichen, die Kognitra in Profilnamen nicht speichern kann (zum Beispiel kyrillische oder griechische Buchstaben).</source>
        <translation>
Bitte geben Sie einen gültigen Benutzernamen an!&lt;br&gt;&lt;br&gt;Der Name enthält Zeichen, die Kognitra in Profilnamen nicht speichern kann (zum Beispiel kyrillische oder griechische Buchstaben).</translation>
    </message>
    <message>
        <source>
Bitte geben Sie einen gültigen Benutzernamen an!&lt;br&gt;&lt;br&gt;Der Name ist zu lang: Er darf höchstens 200 Zeichen haben, wobei Umlaute und andere Sonderzeichen doppelt zählen.</source>
        <translation>
Bitte geben Sie einen gültigen Benutzernamen an!&lt;br&gt;&lt;br&gt;Der Name ist zu lang: Er darf höchstens 200 Zeichen haben, wobei Umlaute und andere Sonderzeichen doppelt zählen.</translation>
    </message>
    <message>
        <source>
Bitte geben Sie einen gültigen Benutzernamen an!&lt;br&gt;&lt;br&gt;Dieser darf nicht leer sein.</source>
        <translation>
Bitte geben Sie einen gültigen Benutzernamen an!&lt;br&gt;&lt;br&gt;Dieser darf nicht leer sein.</translation>
    </message>
    <message>
        <source>
Bitte geben Sie einen gültigen Benutzernamen an!&lt;br&gt;&lt;br&gt;Dieser darf die Zeichen &apos;, #, &quot;, \, /, ?, %, !, &amp;#60;, &amp;#62;, | und : nicht enthalten und er darf nicht leer sein.</source>
        <translation>
Bitte geben Sie einen gültigen Benutzernamen an!&lt;br&gt;&lt;br&gt;Dieser darf die Zeichen &apos;, #, &quot;, \, /, ?, %, !, &amp;#60;, &amp;#62;, | und : nicht enthalten und er darf nicht leer sein.</translation>
    </message>
    <message>
        <source>
Diesen Benutzernamen gibt es bereits! Bitte wählen Sie einen anderen Namen.
</source>
        <translation>
Diesen Benutzernamen gibt es bereits! Bitte wählen Sie einen anderen Namen.
</translation>
    </message>
    <message>
        <source>&lt;br /&gt;Der Benutzer konnte aufgrund folgenden Fehlers nicht gespeichert werden: &lt;br /&gt;&lt;br /&gt;%1&lt;br /&gt;&lt;br /&gt;Bitte konsultieren Sie den Kognitra Support</source>
        <translation>&lt;br /&gt;Der Benutzer konnte aufgrund folgenden Fehlers nicht gespeichert werden: &lt;br /&gt;&lt;br /&gt;%1&lt;br /&gt;&lt;br /&gt;Bitte konsultieren Sie den Kognitra Support</translation>
    </message>
    <message>
        <source>Falsches Passwort</source>
        <translation>Falsches Passwort</translation>
    </message>
    <message>
        <source>&lt;br&gt;Zum Löschen des Benutzerkontos, geben Sie bitte das korrekte Passwort an. Bitte überprüfen Sie Ihre Eingaben!&lt;br&gt;</source>
        <translation>&lt;br&gt;Zum Löschen des Benutzerkontos, geben Sie bitte das korrekte Passwort an. Bitte überprüfen Sie Ihre Eingaben!&lt;br&gt;</translation>
    </message>
    <message>
        <source>
Dieses Profil ist bereits in einem anderen Kognitra-Programm geöffnet.
Bitte beenden Sie es dort, bevor Sie sich hier anmelden.
</source>
        <translation>
Dieses Profil ist bereits in einem anderen Kognitra-Programm geöffnet.
Bitte beenden Sie es dort, bevor Sie sich hier anmelden.
</translation>
    </message>
    <message>
        <source>Benutzer löschen</source>
        <translation>Benutzer löschen</translation>
    </message>
    <message>
        <source>
Dieses Profil ist in einem anderen Kognitra-Programm geöffnet und kann deshalb nicht gelöscht werden.
</source>
        <translation>
Dieses Profil ist in einem anderen Kognitra-Programm geöffnet und kann deshalb nicht gelöscht werden.
</translation>
    </message>
    <message>
        <source>
Dieses Profil ist bereits in einem Kognitra-Programm auf dem Rechner „%1“ geöffnet.
Bitte beenden Sie es dort, bevor Sie sich hier anmelden.
</source>
        <translation>
Dieses Profil ist bereits in einem Kognitra-Programm auf dem Rechner „%1“ geöffnet.
Bitte beenden Sie es dort, bevor Sie sich hier anmelden.
</translation>
    </message>
    <message>
        <source>
Dieses Profil ist in einem Kognitra-Programm auf dem Rechner „%1“ geöffnet und kann deshalb nicht gelöscht werden.
</source>
        <translation>
Dieses Profil ist in einem Kognitra-Programm auf dem Rechner „%1“ geöffnet und kann deshalb nicht gelöscht werden.
</translation>
    </message>
    <message>
        <source>
Dieses Profil wurde inzwischen von einem anderen Programm geändert oder gelöscht und kann nicht mehr gelesen werden.
</source>
        <translation>
Dieses Profil wurde inzwischen von einem anderen Programm geändert oder gelöscht und kann nicht mehr gelesen werden.
</translation>
    </message>
</context>
<context>
    <name>OneClickFontChange</name>
    <message>
        <source>I18N Änderungen erfolgreich durchgeführt</source>
        <translation>Änderungen erfolgreich durchgeführt</translation>
    </message>
    <message>
        <source>I18N Die Änderungen an der Textformatierung wurden für alle Karteikarten erfolgreich durchgeführt.</source>
        <translation>Die Änderungen an der Textformatierung wurden für alle Karteikarten erfolgreich durchgeführt.</translation>
    </message>
    <message>
        <source>I18N Ok</source>
        <translation>Ok</translation>
    </message>
</context>
<context>
    <name>OneClickFontChangeClass</name>
    <message>
        <source>I18N Schriftformatierung anwenden</source>
        <translation>Schriftformatierung anwenden</translation>
    </message>
    <message>
        <source>ANZ</source>
        <translation>ANZ</translation>
    </message>
    <message>
        <source>I18N Übernehmen</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>I18N Schriftfamilie</source>
        <translation>Schriftfamilie</translation>
    </message>
    <message>
        <source>I18N Größe</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>pt</source>
        <translation>pt</translation>
    </message>
    <message>
        <source>I18N Abbrechen</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source> I18N Schriftformat anwenden</source>
        <translation> Schriftformat anwenden</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Neue Lektion</source>
        <translation>Neue Lektion</translation>
    </message>
    <message>
        <source>Nicht zugewiesen</source>
        <translation>Nicht zugewiesen</translation>
    </message>
    <message>
        <source>Storing profile %1 failed, since the output stream could not be opened. </source>
        <translatorcomment>Only written to the error log, which stays English.</translatorcomment>
        <translation>Storing profile %1 failed, since the output stream could not be opened. </translation>
    </message>
    <message>
        <source>The specified profiles-directory (%1) was not found. Kognitra will not continue loading profiles.</source>
        <translation>Der Profilordner (%1) wurde nicht gefunden. Kognitra lädt keine Profile.</translation>
    </message>
    <message>
        <source>There is not enough memory to read the profile.</source>
        <translation>Der Arbeitsspeicher reicht nicht aus, um das Profil zu lesen.</translation>
    </message>
    <message>
        <source>Profile &quot;%1&quot; is corrupted: %2</source>
        <translation>Das Profil „%1“ ist beschädigt: %2</translation>
    </message>
    <message>
        <source>Storing profile %1 failed, since the Encryption did not succeed.</source>
        <translatorcomment>Only written to the error log, which stays English.</translatorcomment>
        <translation>Storing profile %1 failed, since the Encryption did not succeed.</translation>
    </message>
    <message>
        <source>Kognitra was unable to open the profile file %1</source>
        <translation>Kognitra konnte die Profildatei %1 nicht öffnen</translation>
    </message>
    <message>
        <source>&lt;!DOCTYPE HTML PUBLIC &quot;-//W3C//DTD HTML 4.0//EN&quot; &quot;http://www.w3.org/TR/REC-html40/strict.dtd&quot;&gt;
&lt;html&gt;&lt;head&gt;&lt;meta name=&quot;qrichtext&quot; content=&quot;1&quot; /&gt;&lt;style type=&quot;text/css&quot;&gt;
p, li { white-space: pre-wrap; }
&lt;/style&gt;&lt;/head&gt;&lt;body style=&quot; font-family:&apos;%1&apos;; font-size:%2pt; font-weight:400; font-style:normal;&quot;&gt;
&lt;p style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;%3&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;!DOCTYPE HTML PUBLIC &quot;-//W3C//DTD HTML 4.0//EN&quot; &quot;http://www.w3.org/TR/REC-html40/strict.dtd&quot;&gt;
&lt;html&gt;&lt;head&gt;&lt;meta name=&quot;qrichtext&quot; content=&quot;1&quot; /&gt;&lt;style type=&quot;text/css&quot;&gt;
p, li { white-space: pre-wrap; }
&lt;/style&gt;&lt;/head&gt;&lt;body style=&quot; font-family:&apos;%1&apos;; font-size:%2pt; font-weight:400; font-style:normal;&quot;&gt;
&lt;p style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;%3&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Neuer Eintrag</source>
        <translation>Neuer Eintrag</translation>
    </message>
    <message>
        <source>Exception occured during attempt to deserialize a QString: The check() failed.</source>
        <translation>Ein Text im Profil ist unvollständig.</translation>
    </message>
    <message>
        <source>I18N Anzahl der zu ändernden Karten: %1</source>
        <translation>Anzahl der zu ändernden Karten: %1</translation>
    </message>
    <message>
        <source>I18N Eingaben prüfen</source>
        <translation>Eingaben prüfen</translation>
    </message>
    <message>
        <source>I18N Bitte überprüfen Sie den Zahlenwert für die Schriftgröße.</source>
        <translation>Bitte überprüfen Sie den Zahlenwert für die Schriftgröße.</translation>
    </message>
    <message>
        <source>I18N Vorbereitung läuft...</source>
        <translation>Vorbereitung läuft...</translation>
    </message>
    <message>
        <source>I18N Änderungen werden angewendet...</source>
        <translation>Änderungen werden angewendet...</translation>
    </message>
    <message>
        <source>Lektion: </source>
        <translation>Lektion: </translation>
    </message>
    <message>
        <source>Frage</source>
        <translation>Frage</translation>
    </message>
    <message>
        <source>Antwort</source>
        <translation>Antwort</translation>
    </message>
    <message>
        <source>Drucken ...</source>
        <translation>Drucken ...</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>%v von %m Seiten</source>
        <translation>%v von %m Seiten</translation>
    </message>
    <message>
        <source>CSV-Import</source>
        <translation>CSV-Import</translation>
    </message>
    <message>
        <source>Die CSV-Datei wird importiert ...</source>
        <translation>Die CSV-Datei wird importiert ...</translation>
    </message>
    <message>
        <source>%v von %m Zeilen</source>
        <translation>%v von %m Zeilen</translation>
    </message>
    <message>
        <source>Die Seiten konnten nicht geschrieben werden.</source>
        <translation>Die Seiten konnten nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Die Druckdatei konnte nicht geschrieben werden:
%1</source>
        <translation>Die Druckdatei konnte nicht geschrieben werden:
%1</translation>
    </message>
    <message>
        <source>Lektion drucken</source>
        <translation>Lektion drucken</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Die Seiten wurden nicht vollständig geschrieben; vielleicht ist der Datenträger voll.</source>
        <translation>Die Seiten wurden nicht vollständig geschrieben; vielleicht ist der Datenträger voll.</translation>
    </message>
    <message>
        <source>Der Druck konnte nicht vorbereitet werden, es wurde nichts gedruckt:
%1</source>
        <translation>Der Druck konnte nicht vorbereitet werden, es wurde nichts gedruckt:
%1</translation>
    </message>
    <message>
        <source>Die Seiten konnten nicht an den Drucker gesendet werden.</source>
        <translation>Die Seiten konnten nicht an den Drucker gesendet werden.</translation>
    </message>
</context>
</TS>
