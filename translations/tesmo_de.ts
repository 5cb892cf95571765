<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>TForm1</name>
    <message>
        <source>Form1</source>
        <translation>Form1</translation>
    </message>
    <message>
        <source>Execute</source>
        <translation>Ausführen</translation>
    </message>
    <message>
        <source>Execute 2</source>
        <translation>Ausführen 2</translation>
    </message>
    <message>
        <source>User defined options</source>
        <translation>Eigene Optionen</translation>
    </message>
    <message>
        <source>UserButton1</source>
        <translation>Eigene Taste 1</translation>
    </message>
    <message>
        <source>UserButton2</source>
        <translation>Eigene Taste 2</translation>
    </message>
    <message>
        <source>UserButton3</source>
        <translation>Eigene Taste 3</translation>
    </message>
    <message>
        <source>Select a palette...</source>
        <translation>Eine Palette auswählen...</translation>
    </message>
    <message>
        <source>Sample options</source>
        <translation>Beispieloptionen</translation>
    </message>
    <message>
        <source>user tool 1 options</source>
        <translation>Optionen von Werkzeug 1</translation>
    </message>
    <message>
        <source>RED MASK</source>
        <translation>ROTMASKE</translation>
    </message>
</context>
<context>
    <name>tesmo::TAccessibleNames</name>
    <message>
        <source>Confirm</source>
        <translation>Bestätigen</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Palette list commands</source>
        <translation>Befehle der Palettenliste</translation>
    </message>
    <message>
        <source>Window commands</source>
        <translation>Fensterbefehle</translation>
    </message>
    <message>
        <source>Transforms</source>
        <translation>Umwandlungen</translation>
    </message>
    <message>
        <source>Move selected palettes down</source>
        <translation>Ausgewählte Paletten nach unten verschieben</translation>
    </message>
    <message>
        <source>Move selected palettes up</source>
        <translation>Ausgewählte Paletten nach oben verschieben</translation>
    </message>
    <message>
        <source>Rotate left</source>
        <translation>Nach links rotieren</translation>
    </message>
    <message>
        <source>Rotate right</source>
        <translation>Nach rechts rotieren</translation>
    </message>
    <message>
        <source>Visible channels</source>
        <translation>Sichtbare Kanäle</translation>
    </message>
    <message>
        <source>Graph channels</source>
        <translation>Kanäle im Diagramm</translation>
    </message>
    <message>
        <source>Edit channels</source>
        <translation>Bearbeitete Kanäle</translation>
    </message>
    <message>
        <source>Colour model of the edit channels</source>
        <translation>Farbmodell der bearbeiteten Kanäle</translation>
    </message>
    <message>
        <source>Channel graph</source>
        <translation>Kanaldiagramm</translation>
    </message>
    <message>
        <source>Tool options</source>
        <translation>Werkzeugoptionen</translation>
    </message>
    <message>
        <source>Amplitude A</source>
        <translation>Amplitude A</translation>
    </message>
    <message>
        <source>Frequency w</source>
        <translation>Frequenz w</translation>
    </message>
    <message>
        <source>Phase t</source>
        <translation>Phase t</translation>
    </message>
    <message>
        <source>Frequency w in Pi/1000</source>
        <translation>Frequenz w in Pi/1000</translation>
    </message>
    <message>
        <source>Phase t in Pi/1000</source>
        <translation>Phase t in Pi/1000</translation>
    </message>
    <message>
        <source>Increase amplitude</source>
        <translation>Amplitude erhöhen</translation>
    </message>
    <message>
        <source>Decrease amplitude</source>
        <translation>Amplitude verringern</translation>
    </message>
    <message>
        <source>Increase frequency</source>
        <translation>Frequenz erhöhen</translation>
    </message>
    <message>
        <source>Decrease frequency</source>
        <translation>Frequenz verringern</translation>
    </message>
    <message>
        <source>Increase phase</source>
        <translation>Phase erhöhen</translation>
    </message>
    <message>
        <source>Decrease phase</source>
        <translation>Phase verringern</translation>
    </message>
    <message>
        <source>Draws the channel graph with thicker lines.</source>
        <translation>Zeichnet das Kanaldiagramm mit dickeren Linien.</translation>
    </message>
    <message>
        <source>number </source>
        <translation>Nummer </translation>
    </message>
    <message>
        <source>palette %1</source>
        <translation>Palette %1</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>More tools</source>
        <translation>Weitere Werkzeuge</translation>
    </message>
</context>
<context>
    <name>tesmo::TChoiceOptions</name>
    <message>
        <source>Reverse</source>
        <translation>Umkehren</translation>
    </message>
    <message>
        <source>Hand the palette over reversed; the stored palette stays as it is</source>
        <translation>Die Palette umgekehrt übergeben; die gespeicherte Palette bleibt unverändert</translation>
    </message>
    <message>
        <source>Continuous</source>
        <translation>Stufenlos</translation>
    </message>
    <message>
        <source>Classes</source>
        <translation>Klassen</translation>
    </message>
    <message>
        <source>Hand the palette over in equal bands, each the colour at its centre</source>
        <translation>Die Palette in gleich breiten Bändern übergeben, jedes in der Farbe seiner Mitte</translation>
    </message>
    <message>
        <source>Classes:</source>
        <translation>Klassen:</translation>
    </message>
</context>
<context>
    <name>tesmo::TClipboardText</name>
    <message>
        <source>the clipboard holds no text</source>
        <translation>die Zwischenablage enthält keinen Text</translation>
    </message>
    <message>
        <source>the text is larger than 64 MiB</source>
        <translation>der Text ist größer als 64 MiB</translation>
    </message>
    <message>
        <source>Reading palettes from the clipboard…</source>
        <translation>Paletten werden aus der Zwischenablage gelesen…</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
</context>
<context>
    <name>tesmo::TDialogKeys</name>
    <message>
        <source>%1 (%2)</source>
        <comment>a hint and the key of its command</comment>
        <translation>%1 (%2)</translation>
    </message>
</context>
<context>
    <name>tesmo::TErrorReport</name>
    <message>
        <source>Not enough memory to finish the command; it stopped where it was.</source>
        <translation>Nicht genug Speicher, um den Befehl abzuschließen; er wurde an dieser Stelle angehalten.</translation>
    </message>
    <message>
        <source>unexpected error</source>
        <translation>unerwarteter Fehler</translation>
    </message>
</context>
<context>
    <name>tesmo::TFolderFiles</name>
    <message>
        <source>%1: not read, the folders read before it already take %2 MiB, the most all folders may take</source>
        <translation>%1: nicht gelesen, die zuvor gelesenen Ordner belegen bereits %2 MiB, das Höchstmaß für alle Ordner zusammen</translation>
    </message>
    <message>
        <source>%1: changed on disk since it was read; not deleted</source>
        <translation>%1: wurde seit dem Lesen auf dem Datenträger geändert; nicht gelöscht</translation>
    </message>
    <message>
        <source>%1: cannot be deleted (%2)</source>
        <translation>%1: kann nicht gelöscht werden (%2)</translation>
    </message>
    <message>
        <source>%1; the palette names are not saved</source>
        <translation>%1; die Palettennamen werden nicht gespeichert</translation>
    </message>
    <message>
        <source>%1: changed on disk since it was read; the palette names are not saved</source>
        <translation>%1: wurde seit dem Lesen auf dem Datenträger geändert; die Palettennamen werden nicht gespeichert</translation>
    </message>
    <message>
        <source>%1: its palettes were not read; not saved</source>
        <translation>%1: die Paletten wurden nicht gelesen; nicht gespeichert</translation>
    </message>
</context>
<context>
    <name>tesmo::TPaletteFileExchange</name>
    <message>
        <source>Import</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>GIMP palette</source>
        <translation>GIMP-Palette</translation>
    </message>
    <message>
        <source>GIMP gradient</source>
        <translation>GIMP-Farbverlauf</translation>
    </message>
    <message>
        <source>ImageJ colour table</source>
        <translation>ImageJ-Farbtabelle</translation>
    </message>
    <message>
        <source>Adobe colour table</source>
        <translation>Adobe-Farbtabelle</translation>
    </message>
    <message>
        <source>GMT colour table</source>
        <translation>GMT-Farbtabelle</translation>
    </message>
    <message>
        <source>CSV colour list</source>
        <translation>CSV-Farbliste</translation>
    </message>
    <message>
        <source>ParaView JSON presets</source>
        <translation>ParaView-JSON-Vorlagen</translation>
    </message>
    <message>
        <source>ParaView XML presets</source>
        <translation>ParaView-XML-Vorlagen</translation>
    </message>
    <message>
        <source>CSS gradients</source>
        <translation>CSS-Farbverläufe</translation>
    </message>
    <message>
        <source>SVG gradients</source>
        <translation>SVG-Farbverläufe</translation>
    </message>
    <message>
        <source>PNG strips</source>
        <translation>PNG-Streifen</translation>
    </message>
    <message>
        <source>Drop files</source>
        <translation>Abgelegte Dateien</translation>
    </message>
    <message>
        <source>the palettes changed while they were exported</source>
        <translation>die Paletten haben sich während des Exports geändert</translation>
    </message>
    <message>
        <source>Import...</source>
        <translation>Importieren...</translation>
    </message>
    <message>
        <source>Import palettes from files of other programs</source>
        <translation>Paletten aus Dateien anderer Programme importieren</translation>
    </message>
    <message>
        <source>Export...</source>
        <translation>Exportieren...</translation>
    </message>
    <message>
        <source>Export palettes to a file of another program</source>
        <translation>Paletten in eine Datei für ein anderes Programm exportieren</translation>
    </message>
    <message>
        <source>%1: its name cannot be a folder&apos;s name</source>
        <translation>%1: dieser Name kann kein Ordnername sein</translation>
    </message>
    <message>
        <source>New folder</source>
        <translation>Neuer Ordner</translation>
    </message>
    <message>
        <source>%1: unknown palette format; use one of the listed extensions</source>
        <translation>%1: unbekanntes Palettenformat; bitte eine der aufgeführten Endungen verwenden</translation>
    </message>
    <message>
        <source>Exporting palettes…</source>
        <translation>Paletten werden exportiert…</translation>
    </message>
    <message>
        <source>Export palettes</source>
        <translation>Paletten exportieren</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Import palettes</source>
        <translation>Paletten importieren</translation>
    </message>
    <message>
        <source>%1 already exists. Do you want to replace it?</source>
        <translation>%1 ist bereits vorhanden. Möchten Sie die Datei ersetzen?</translation>
    </message>
</context>
<context>
    <name>tesmo::TPaletteForm</name>
    <message>
        <source>Folder &quot;%1&quot; could not be read, so it cannot take palettes: %2</source>
        <translation>Der Ordner „%1“ konnte nicht gelesen werden und kann daher keine Paletten aufnehmen: %2</translation>
    </message>
    <message>
        <source>Folder &quot;%1&quot; is full: it holds %2 palettes, the most a folder can hold</source>
        <translation>Der Ordner „%1“ ist voll: Er enthält %2 Paletten, so viele, wie ein Ordner höchstens fasst</translation>
    </message>
    <message>
        <source>Folder &quot;%1&quot; takes %2 of %3 palettes: a folder holds at most %4</source>
        <translation>Der Ordner „%1“ nimmt %2 von %3 Paletten auf: Ein Ordner fasst höchstens %4</translation>
    </message>
    <message>
        <source>Undelete folder</source>
        <translation>Ordner wiederherstellen</translation>
    </message>
    <message>
        <source>Delete folder</source>
        <translation>Ordner löschen</translation>
    </message>
    <message>
        <source>Clear folder</source>
        <translation>Ordner leeren</translation>
    </message>
    <message>
        <source>%1: already exists; the folder keeps its name</source>
        <translation>%1: ist bereits vorhanden; der Ordner behält seinen Namen</translation>
    </message>
    <message>
        <source>%1: changed on disk since it was read; not renamed</source>
        <translation>%1: wurde seit dem Lesen auf dem Datenträger geändert; nicht umbenannt</translation>
    </message>
    <message>
        <source>%1: cannot be renamed to %2 (%3)</source>
        <translation>%1: kann nicht in %2 umbenannt werden (%3)</translation>
    </message>
    <message>
        <source>Rename palette</source>
        <translation>Palette umbenennen</translation>
    </message>
    <message>
        <source>Rename folder</source>
        <translation>Ordner umbenennen</translation>
    </message>
    <message>
        <source>New Folder</source>
        <translation>Neuer Ordner</translation>
    </message>
    <message>
        <source>New folder</source>
        <translation>Neuer Ordner</translation>
    </message>
    <message>
        <source>Palette edit tool</source>
        <translation>Palette bearbeiten</translation>
    </message>
    <message>
        <source>Bands tool</source>
        <translation>Streifen-Werkzeug</translation>
    </message>
    <message>
        <source>Perception</source>
        <translation>Wahrnehmung</translation>
    </message>
    <message>
        <source>Delete Folder</source>
        <translation>Ordner löschen</translation>
    </message>
    <message>
        <source>Undelete Folder</source>
        <translation>Ordner wiederherstellen</translation>
    </message>
    <message>
        <source>Reload All</source>
        <translation>Alle neu laden</translation>
    </message>
    <message>
        <source>Some changes are not saved yet. Save them before reloading the folders from disk?</source>
        <translation>Einige Änderungen sind noch nicht gespeichert. Sollen sie gespeichert werden, bevor die Ordner neu vom Datenträger geladen werden?</translation>
    </message>
    <message>
        <source>Not every folder was saved as it is:</source>
        <translation>Nicht jeder Ordner wurde so gespeichert, wie er ist:</translation>
    </message>
    <message>
        <source>%1: changed on disk since it was read; not deleted</source>
        <translation>%1: wurde seit dem Lesen auf dem Datenträger geändert; nicht gelöscht</translation>
    </message>
    <message>
        <source>%1: changed on disk since it was read, and no free name was found for this program&apos;s version; not saved</source>
        <translation>%1: wurde seit dem Lesen auf dem Datenträger geändert, und für die Fassung dieses Programms fand sich kein freier Name; nicht gespeichert</translation>
    </message>
    <message>
        <source>%1: changed on disk since it was read; this program&apos;s version is saved as folder &quot;%2&quot;</source>
        <translation>%1: wurde seit dem Lesen auf dem Datenträger geändert; die Fassung dieses Programms wird als Ordner „%2“ gespeichert</translation>
    </message>
    <message>
        <source>Combine selection using OR</source>
        <translation>Auswahl mit ODER verknüpfen</translation>
    </message>
    <message>
        <source>Linear fade</source>
        <translation>Linear überblenden</translation>
    </message>
    <message>
        <source>Flip horizontal</source>
        <translation>Horizontal spiegeln</translation>
    </message>
    <message>
        <source>Split palette into RGB</source>
        <translation>Palette in RGB aufteilen</translation>
    </message>
    <message>
        <source>Red mask</source>
        <translation>Rotmaske</translation>
    </message>
    <message>
        <source>Green mask</source>
        <translation>Grünmaske</translation>
    </message>
    <message>
        <source>Blue mask</source>
        <translation>Blaumaske</translation>
    </message>
    <message>
        <source>Grayscale</source>
        <translation>Graustufen</translation>
    </message>
    <message>
        <source>Move selected palettes down</source>
        <translation>Ausgewählte Paletten nach unten verschieben</translation>
    </message>
    <message>
        <source>...and up</source>
        <translation>...und nach oben</translation>
    </message>
    <message>
        <source>Rotate left</source>
        <translation>Nach links rotieren</translation>
    </message>
    <message>
        <source>...and right</source>
        <translation>...und nach rechts</translation>
    </message>
    <message>
        <source>Rotate</source>
        <translation>Rotieren</translation>
    </message>
    <message>
        <source>Hold mouse button and move mouse for rotation</source>
        <translation>Zum Rotieren die Maustaste gedrückt halten und die Maus bewegen</translation>
    </message>
    <message>
        <source>Highlite</source>
        <translation>Aufhellen</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Direct edit</source>
        <translation>Direkt bearbeiten</translation>
    </message>
    <message>
        <source>Bands</source>
        <translation>Streifen</translation>
    </message>
    <message>
        <source>Bands effect</source>
        <translation>Streifeneffekt</translation>
    </message>
    <message>
        <source>Perception: lightness, even steps, grey and colour-vision deficiencies</source>
        <translation>Wahrnehmung: Helligkeit, gleichmäßige Stufen, Graustufen und Farbsehschwächen</translation>
    </message>
    <message>
        <source>Select palette...</source>
        <translation>Palette auswählen...</translation>
    </message>
    <message>
        <source>Save all folders</source>
        <translation>Alle Ordner speichern</translation>
    </message>
    <message>
        <source>Selects active palette</source>
        <translation>Wählt die aktive Palette</translation>
    </message>
    <message>
        <source>Enchance window</source>
        <translation>Fenster erweitern</translation>
    </message>
    <message>
        <source>DeletePals</source>
        <translation>Paletten löschen</translation>
    </message>
    <message>
        <source>MoveUp</source>
        <translation>Nach oben</translation>
    </message>
    <message>
        <source>MoveDown</source>
        <translation>Nach unten</translation>
    </message>
    <message>
        <source>DoDup</source>
        <translation>Duplizieren</translation>
    </message>
    <message>
        <source>Duplicate selection</source>
        <translation>Auswahl duplizieren</translation>
    </message>
    <message>
        <source>DoFavorites</source>
        <translation>Zu Favoriten</translation>
    </message>
    <message>
        <source>Copy to Favourites</source>
        <translation>In die Favoriten kopieren</translation>
    </message>
    <message>
        <source>About TD/TP</source>
        <translation>Über TD/TP</translation>
    </message>
    <message>
        <source>DoCopy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>DoCopyFine</source>
        <translation>Miniaturen kopieren</translation>
    </message>
    <message>
        <source>DoCut</source>
        <translation>Ausschneiden</translation>
    </message>
    <message>
        <source>DoPaste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>DoPasteOver</source>
        <translation>Darüber einfügen</translation>
    </message>
    <message>
        <source>DoFullPaste</source>
        <translation>Alle Zeilen einfügen</translation>
    </message>
    <message>
        <source>Copy selection to clipboard</source>
        <translation>Auswahl in die Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>Paste 1st line from clipboard</source>
        <translation>Erste Zeile aus der Zwischenablage einfügen</translation>
    </message>
    <message>
        <source>Cut selection</source>
        <translation>Auswahl ausschneiden</translation>
    </message>
    <message>
        <source>Palette Folders. Use RightButton to manage them.</source>
        <translation>Palettenordner. Mit der rechten Maustaste verwalten.</translation>
    </message>
    <message>
        <source>Palettes. Doubleclick one to select.</source>
        <translation>Paletten. Zum Auswählen doppelklicken.</translation>
    </message>
    <message>
        <source>Choice: &lt;null&gt;</source>
        <translation>Auswahl: &lt;keine&gt;</translation>
    </message>
    <message>
        <source>Active palette. Double click to select.</source>
        <translation>Aktive Palette. Zum Auswählen doppelklicken.</translation>
    </message>
    <message>
        <source>Additional toolz</source>
        <translation>Weitere Werkzeuge</translation>
    </message>
    <message>
        <source>Выйти!</source>
        <translation>Beenden!</translation>
    </message>
    <message>
        <source>Closes dialog without selection</source>
        <translation>Schließt den Dialog ohne Auswahl</translation>
    </message>
    <message>
        <source>Channel options</source>
        <translation>Kanaloptionen</translation>
    </message>
    <message>
        <source>Visible channels</source>
        <translation>Sichtbare Kanäle</translation>
    </message>
    <message>
        <source>Graph</source>
        <translation>Diagramm</translation>
    </message>
    <message>
        <source>Edit channels</source>
        <translation>Bearbeitete Kanäle</translation>
    </message>
    <message>
        <source>Solid</source>
        <translation>Dick</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>RGB</source>
        <translation>RGB</translation>
    </message>
    <message>
        <source>HSV</source>
        <translation>HSV</translation>
    </message>
    <message>
        <source>ToolzOptBar</source>
        <translation>Werkzeugoptionen</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Large icons</source>
        <translation>Große Symbole</translation>
    </message>
    <message>
        <source>Save All</source>
        <translation>Alle speichern</translation>
    </message>
    <message>
        <source>Save on exit</source>
        <translation>Beim Beenden speichern</translation>
    </message>
    <message>
        <source>Confirm&amp;&amp;Exit</source>
        <translation>Bestätigen &amp;&amp; beenden</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Copy thumbnails</source>
        <translation>Miniaturen kopieren</translation>
    </message>
    <message>
        <source>Copy data as...</source>
        <translation>Daten kopieren als...</translation>
    </message>
    <message>
        <source>text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>cpp header</source>
        <translation>C++-Header</translation>
    </message>
    <message>
        <source>pas file</source>
        <translation>Pascal-Datei</translation>
    </message>
    <message>
        <source>plain text</source>
        <translation>Reiner Text</translation>
    </message>
    <message>
        <source>Paste 1st line</source>
        <translation>Erste Zeile einfügen</translation>
    </message>
    <message>
        <source>Paste over</source>
        <translation>Darüber einfügen</translation>
    </message>
    <message>
        <source>Paste all lines</source>
        <translation>Alle Zeilen einfügen</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Ausschneiden</translation>
    </message>
    <message>
        <source>Making: </source>
        <translation>Im Entstehen: </translation>
    </message>
    <message>
        <source>The clipboard&apos;s text does not read as palettes: %1.</source>
        <translation>Der Text in der Zwischenablage lässt sich nicht als Paletten lesen: %1.</translation>
    </message>
    <message>
        <source>Pasted %1 of %2 rows: a folder holds at most %3 palettes of %4 words, and this one has %5.</source>
        <translation>%1 von %2 Zeilen eingefügt: Ein Ordner fasst höchstens %3 Paletten zu %4 Wörtern, und dieser hat %5.</translation>
    </message>
    <message>
        <source>Pasted %1 of %2 palettes: a folder holds at most %3 palettes of %4 words, and this one has %5.</source>
        <translation>%1 von %2 Paletten eingefügt: Ein Ordner fasst höchstens %3 Paletten zu %4 Wörtern, und dieser hat %5.</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Move up</source>
        <translation>Nach oben verschieben</translation>
    </message>
    <message>
        <source>Move down</source>
        <translation>Nach unten verschieben</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Duplizieren</translation>
    </message>
    <message>
        <source>Set Classes to Continuous to paint.</source>
        <translation>Zum Malen Klassen auf „Stufenlos“ stellen.</translation>
    </message>
    <message>
        <source>Painting</source>
        <translation>Malen</translation>
    </message>
    <message>
        <source>Undo [%1]</source>
        <translation>Rückgängig [%1]</translation>
    </message>
    <message>
        <source>Undo direct edit</source>
        <translation>Direkte Bearbeitung rückgängig</translation>
    </message>
    <message>
        <source>Release button here to discard changes</source>
        <translation>Hier loslassen, um die Änderungen zu verwerfen</translation>
    </message>
    <message>
        <source>Highlight</source>
        <translation>Aufhellen</translation>
    </message>
    <message>
        <source>Transform</source>
        <translation>Umwandeln</translation>
    </message>
    <message>
        <source>Merge</source>
        <translation>Verknüpfen</translation>
    </message>
    <message>
        <source>Split</source>
        <translation>Aufteilen</translation>
    </message>
    <message>
        <source>About TesmoPalette/TesmoDialog</source>
        <translation>Über TesmoPalette/TesmoDialog</translation>
    </message>
    <message>
        <source>TesmoDialog picks palettes for your program: browse the folders, click a palette and confirm it, and the program gets it back at any length it needs.

Do you like it?</source>
        <translation>TesmoDialog wählt Paletten für Ihr Programm: Ordner durchsehen, eine Palette anklicken und bestätigen, und das Programm erhält sie in jeder Länge, die es braucht.

Gefällt es Ihnen?</translation>
    </message>
    <message>
        <source>%1_rename it</source>
        <comment>the name of a folder whose own name clashed</comment>
        <translation>%1_umbenennen</translation>
    </message>
    <message>
        <source>Choice: </source>
        <translation>Auswahl: </translation>
    </message>
</context>
<context>
    <name>tesmo::TPaletteListModel</name>
    <message>
        <source>, %1 colours</source>
        <translation>, %1 Farben</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Art</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Quelle</translation>
    </message>
    <message>
        <source>Licence</source>
        <translation>Lizenz</translation>
    </message>
    <message>
        <source>Cite</source>
        <translation>Zitieren</translation>
    </message>
    <message>
        <source>Palette %1</source>
        <translation>Palette %1</translation>
    </message>
    <message>
        <source>Sequential</source>
        <translation>Sequenziell</translation>
    </message>
    <message>
        <source>Diverging</source>
        <translation>Divergierend</translation>
    </message>
    <message>
        <source>Cyclic</source>
        <translation>Zyklisch</translation>
    </message>
    <message>
        <source>Rainbow</source>
        <translation>Regenbogen</translation>
    </message>
    <message>
        <source>Isoluminant</source>
        <translation>Isoluminant</translation>
    </message>
    <message>
        <source>Multi-sequential</source>
        <translation>Mehrfach sequenziell</translation>
    </message>
    <message>
        <source>Qualitative</source>
        <translation>Qualitativ</translation>
    </message>
    <message>
        <source>Classic</source>
        <translation>Klassisch</translation>
    </message>
</context>
<context>
    <name>tesmo::TPaletteMakerPanel</name>
    <message>
        <source>sRGB</source>
        <translation>sRGB</translation>
    </message>
    <message>
        <source>Linear light</source>
        <translation>Lineares Licht</translation>
    </message>
    <message>
        <source>HSV</source>
        <translation>HSV</translation>
    </message>
    <message>
        <source>CIELAB</source>
        <translation>CIELAB</translation>
    </message>
    <message>
        <source>CIELCh</source>
        <translation>CIELCh</translation>
    </message>
    <message>
        <source>Oklab</source>
        <translation>Oklab</translation>
    </message>
    <message>
        <source>Oklch</source>
        <translation>Oklch</translation>
    </message>
    <message>
        <source>Diverging (Msh)</source>
        <translation>Divergierend (Msh)</translation>
    </message>
    <message>
        <source>Palette maker</source>
        <translation>Palettenerstellung</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Farbraum</translation>
    </message>
    <message>
        <source>The colour space the stops are interpolated in</source>
        <translation>Der Farbraum, in dem zwischen den Farbstopps interpoliert wird</translation>
    </message>
    <message>
        <source>Equal steps</source>
        <translation>Gleiche Stufen</translation>
    </message>
    <message>
        <source>Equal perceptual steps</source>
        <translation>Gleich wahrgenommene Stufen</translation>
    </message>
    <message>
        <source>Space the colours so that every step looks equally large</source>
        <translation>Die Farben so verteilen, dass jede Stufe gleich groß wirkt</translation>
    </message>
    <message>
        <source>Number of classes</source>
        <translation>Anzahl der Klassen</translation>
    </message>
    <message>
        <source>Equal bands of one colour each; 0 for a smooth palette</source>
        <translation>Gleich breite einfarbige Bänder; 0 für eine stufenlose Palette</translation>
    </message>
    <message>
        <source>Smooth</source>
        <translation>Stufenlos</translation>
    </message>
    <message>
        <source> classes</source>
        <translation> Klassen</translation>
    </message>
    <message>
        <source>Stop position</source>
        <translation>Position des Farbstopps</translation>
    </message>
    <message>
        <source>Where the selected stop stands, in percent; it stays between its neighbours</source>
        <translation>Wo der ausgewählte Farbstopp steht, in Prozent; er bleibt zwischen seinen Nachbarn</translation>
    </message>
    <message>
        <source>Stop colour</source>
        <translation>Farbe des Farbstopps</translation>
    </message>
    <message>
        <source>The selected stop&apos;s colour, as #rrggbb</source>
        <translation>Die Farbe des ausgewählten Farbstopps als #rrggbb</translation>
    </message>
    <message>
        <source>Palette name</source>
        <translation>Name der Palette</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Insert as a new palette</source>
        <translation>Als neue Palette einfügen</translation>
    </message>
    <message>
        <source>Add the palette at the top of the open folder</source>
        <translation>Die Palette oben im geöffneten Ordner hinzufügen</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Ersetzen</translation>
    </message>
    <message>
        <source>Replace the chosen palette</source>
        <translation>Die ausgewählte Palette ersetzen</translation>
    </message>
    <message>
        <source>Put the palette and its name in place of the chosen one</source>
        <translation>Die Palette und ihren Namen an die Stelle der ausgewählten setzen</translation>
    </message>
    <message>
        <source>Make</source>
        <translation>Erstellen</translation>
    </message>
    <message>
        <source>Make a palette from colour stops</source>
        <translation>Eine Palette aus Farbstopps erstellen</translation>
    </message>
    <message>
        <source>New palette from colours...</source>
        <translation>Neue Palette aus Farben...</translation>
    </message>
    <message>
        <source>Make a new palette from colour stops</source>
        <translation>Eine neue Palette aus Farbstopps erstellen</translation>
    </message>
    <message>
        <source>Edit as colour stops...</source>
        <translation>Als Farbstopps bearbeiten...</translation>
    </message>
    <message>
        <source>Edit the chosen palette as a few colour stops</source>
        <translation>Die ausgewählte Palette als einige Farbstopps bearbeiten</translation>
    </message>
    <message>
        <source>Make a palette from colours</source>
        <translation>Eine Palette aus Farben erstellen</translation>
    </message>
    <message>
        <source>Make palette</source>
        <translation>Palette erstellen</translation>
    </message>
    <message>
        <source>Replace palette</source>
        <translation>Palette ersetzen</translation>
    </message>
    <message>
        <source>New palette from colours</source>
        <translation>Neue Palette aus Farben</translation>
    </message>
    <message>
        <source>Fitting colour stops to the palette...</source>
        <translation>Farbstopps werden an die Palette angepasst...</translation>
    </message>
    <message>
        <source>Edit as colour stops</source>
        <translation>Als Farbstopps bearbeiten</translation>
    </message>
    <message>
        <source>Add colour stop</source>
        <translation>Farbstopp hinzufügen</translation>
    </message>
    <message>
        <source>Delete colour stop</source>
        <translation>Farbstopp löschen</translation>
    </message>
    <message>
        <source>Colour space</source>
        <translation>Farbraum</translation>
    </message>
    <message>
        <source>Move colour stop</source>
        <translation>Farbstopp verschieben</translation>
    </message>
    <message>
        <source>Adds the palette being made to the open folder and selects it</source>
        <translation>Fügt die entstehende Palette dem geöffneten Ordner hinzu und wählt sie aus</translation>
    </message>
    <message>
        <source>Insert or Replace the palette being made first</source>
        <translation>Die entstehende Palette zuerst einfügen oder ersetzen</translation>
    </message>
</context>
<context>
    <name>tesmo::TPaletteMenu</name>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Ausschneiden</translation>
    </message>
    <message>
        <source>Paste all lines</source>
        <translation>Alle Zeilen einfügen</translation>
    </message>
    <message>
        <source>Paste over</source>
        <translation>Darüber einfügen</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Duplizieren</translation>
    </message>
    <message>
        <source>Copy to Favourites</source>
        <translation>In die Favoriten kopieren</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Rename palette</source>
        <translation>Palette umbenennen</translation>
    </message>
    <message>
        <source>Rename the palette</source>
        <translation>Die Palette umbenennen</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <comment>a hint and the key of its command</comment>
        <translation>%1 (%2)</translation>
    </message>
</context>
<context>
    <name>tesmo::TPaletteSearch</name>
    <message>
        <source>Search palettes</source>
        <translation>Paletten suchen</translation>
    </message>
    <message>
        <source>Search palettes and folders by name (Ctrl+F)</source>
        <translation>Paletten und Ordner nach Namen suchen (Ctrl+F)</translation>
    </message>
    <message>
        <source>No palette matches</source>
        <translation>Keine passende Palette</translation>
    </message>
</context>
<context>
    <name>tesmo::TPerceptionPanel</name>
    <message>
        <source>Perception</source>
        <translation>Wahrnehmung</translation>
    </message>
    <message>
        <source>Shows how the active palette reads to the eye: in grey, as seen with three kinds of colour blindness, its lightness curve, and its figures.</source>
        <translation>Zeigt, wie die aktive Palette auf das Auge wirkt: in Graustufen, mit drei Arten von Farbenblindheit gesehen, ihre Helligkeitskurve und ihre Kennzahlen.</translation>
    </message>
    <message>
        <source>The palette as it is</source>
        <translation>Die Palette, wie sie ist</translation>
    </message>
    <message>
        <source>In grey: each colour&apos;s CIELAB lightness L*, as a grey print shows it</source>
        <translation>In Graustufen: die CIELAB-Helligkeit L* jeder Farbe, wie ein Graustufendruck sie zeigt</translation>
    </message>
    <message>
        <source>As seen with protanopia: no red-sensitive cones (Machado et al. 2009, severity 1)</source>
        <translation>Mit Protanopie gesehen: keine rotempfindlichen Zapfen (Machado et al. 2009, Schweregrad 1)</translation>
    </message>
    <message>
        <source>As seen with deuteranopia: no green-sensitive cones (Machado et al. 2009, severity 1)</source>
        <translation>Mit Deuteranopie gesehen: keine grünempfindlichen Zapfen (Machado et al. 2009, Schweregrad 1)</translation>
    </message>
    <message>
        <source>As seen with tritanopia: no blue-sensitive cones (Machado et al. 2009, severity 1)</source>
        <translation>Mit Tritanopie gesehen: keine blauempfindlichen Zapfen (Machado et al. 2009, Schweregrad 1)</translation>
    </message>
    <message>
        <source>protanopia</source>
        <translation>Protanopie</translation>
    </message>
    <message>
        <source>deuteranopia</source>
        <translation>Deuteranopie</translation>
    </message>
    <message>
        <source>tritanopia</source>
        <translation>Tritanopie</translation>
    </message>
    <message>
        <source>No active palette</source>
        <translation>Keine aktive Palette</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>normal vision: %1</source>
        <translation>normales Sehen: %1</translation>
    </message>
    <message>
        <source>%1: %2, %3</source>
        <translation>%1: %2, %3</translation>
    </message>
    <message>
        <source>normal vision: %1, %2</source>
        <translation>normales Sehen: %1, %2</translation>
    </message>
    <message>
        <source>Lightness L* (0 to 100) of each colour of the set</source>
        <translation>Helligkeit L* (0 bis 100) jeder Farbe der Menge</translation>
    </message>
    <message>
        <source>Lightness L* (0 to 100) along the palette; a red line marks where it first goes back by more than 1</source>
        <translation>Helligkeit L* (0 bis 100) entlang der Palette; eine rote Linie markiert, wo sie erstmals um mehr als 1 zurückgeht</translation>
    </message>
    <message>
        <source>red-green confusion: parts indistinguishable with protanopia</source>
        <translation>Rot-Grün-Verwechslung: Teile bei Protanopie nicht unterscheidbar</translation>
    </message>
    <message>
        <source>red-green confusion: parts indistinguishable with deuteranopia</source>
        <translation>Rot-Grün-Verwechslung: Teile bei Deuteranopie nicht unterscheidbar</translation>
    </message>
    <message>
        <source>red-green confusion: parts indistinguishable with protanopia and deuteranopia</source>
        <translation>Rot-Grün-Verwechslung: Teile bei Protanopie und Deuteranopie nicht unterscheidbar</translation>
    </message>
    <message>
        <source>red-green confusion: colours indistinguishable with protanopia</source>
        <translation>Rot-Grün-Verwechslung: Farben bei Protanopie nicht unterscheidbar</translation>
    </message>
    <message>
        <source>red-green confusion: colours indistinguishable with deuteranopia</source>
        <translation>Rot-Grün-Verwechslung: Farben bei Deuteranopie nicht unterscheidbar</translation>
    </message>
    <message>
        <source>red-green confusion: colours indistinguishable with protanopia and deuteranopia</source>
        <translation>Rot-Grün-Verwechslung: Farben bei Protanopie und Deuteranopie nicht unterscheidbar</translation>
    </message>
    <message>
        <source>blue-yellow confusion: parts indistinguishable with tritanopia</source>
        <translation>Blau-Gelb-Verwechslung: Teile bei Tritanopie nicht unterscheidbar</translation>
    </message>
    <message>
        <source>blue-yellow confusion: colours indistinguishable with tritanopia</source>
        <translation>Blau-Gelb-Verwechslung: Farben bei Tritanopie nicht unterscheidbar</translation>
    </message>
    <message>
        <source>empty palette</source>
        <translation>leere Palette</translation>
    </message>
    <message numerus="yes">
        <source>set of %n colours, closest pair %1 apart</source>
        <translation>
            <numerusform>Menge aus %n Farbe, ähnlichstes Paar %1 auseinander</numerusform>
            <numerusform>Menge aus %n Farben, ähnlichstes Paar %1 auseinander</numerusform>
        </translation>
    </message>
    <message>
        <source>some colours hard to tell apart</source>
        <translation>einige Farben schwer zu unterscheiden</translation>
    </message>
    <message>
        <source>lightness constant</source>
        <translation>Helligkeit gleichbleibend</translation>
    </message>
    <message>
        <source>lightness rises steadily</source>
        <translation>Helligkeit steigt stetig</translation>
    </message>
    <message>
        <source>lightness falls steadily</source>
        <translation>Helligkeit fällt stetig</translation>
    </message>
    <message>
        <source>lightness reverses at %1%</source>
        <translation>Helligkeit kehrt bei %1 % um</translation>
    </message>
    <message>
        <source>uneven steps: largest %1x mean</source>
        <translation>ungleiche Stufen: größte das %1-Fache des Mittels</translation>
    </message>
    <message>
        <source>%1; %2</source>
        <comment>a phrase of the verdict, then the next</comment>
        <translation>%1; %2</translation>
    </message>
    <message>
        <source>L* %1–%2 · %3 colours, closest pair (ΔE00) %4 · P %5 D %6 T %7</source>
        <translation>L* %1–%2 · %3 Farben, ähnlichstes Paar (ΔE00) %4 · P %5 D %6 T %7</translation>
    </message>
    <message>
        <source>Smallest difference between two of its colours (ΔE00):</source>
        <translation>Kleinster Unterschied zwischen zwei ihrer Farben (ΔE00):</translation>
    </message>
    <message>
        <source>L* %1–%2 · steps (ΔE00) min %3 mean %4 max %5 (%6×)</source>
        <translation>L* %1–%2 · Stufen (ΔE00) min. %3 Mittel %4 max. %5 (%6×)</translation>
    </message>
    <message>
        <source>Smallest step and first-to-last difference (ΔE00):</source>
        <translation>Kleinste Stufe und Unterschied vom ersten zum letzten (ΔE00):</translation>
    </message>
</context>
<context>
    <name>tesmo::TSearchResults</name>
    <message>
        <source>Matching palettes of every folder</source>
        <translation>Passende Paletten aller Ordner</translation>
    </message>
    <message>
        <source>Palettes of every folder that match the search. Click one to choose it.</source>
        <translation>Paletten aller Ordner, die zur Suche passen. Zum Auswählen eine anklicken.</translation>
    </message>
    <message>
        <source>%1 — %2</source>
        <extracomment>A palette found by the search: its name, then its folder&apos;s.</extracomment>
        <translation>%1 — %2</translation>
    </message>
    <message>
        <source>%1, in folder %2</source>
        <extracomment>A palette found by the search, as a screen reader says it: its name, then its folder&apos;s.</extracomment>
        <translation>%1, im Ordner %2</translation>
    </message>
</context>
<context>
    <name>tesmo::TStopsStrip</name>
    <message>
        <source>Colour stops</source>
        <translation>Farbstopps</translation>
    </message>
    <message>
        <source>Stop colour</source>
        <translation>Farbe des Farbstopps</translation>
    </message>
    <message>
        <source>Colour...</source>
        <translation>Farbe...</translation>
    </message>
    <message>
        <source>Hard edge</source>
        <translation>Harte Kante</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Stop %1 of %2 at %3%, %4%5</source>
        <translation>Farbstopp %1 von %2 bei %3 %, %4%5</translation>
    </message>
    <message>
        <source>, hard edge</source>
        <translation>, harte Kante</translation>
    </message>
    <message>
        <source>
Click to add a stop, drag to move, drag off or Delete to remove, double click or Enter for its colour</source>
        <translation>
Klicken fügt einen Farbstopp hinzu, Ziehen verschiebt ihn, Wegziehen oder Entf entfernt ihn, Doppelklick oder Eingabe wählt seine Farbe</translation>
    </message>
</context>
<context>
    <name>tesmo::TToolPanel</name>
    <message>
        <source>Use</source>
        <translation>Modus</translation>
    </message>
    <message>
        <source>Points</source>
        <translation>Punkte</translation>
    </message>
    <message>
        <source>Lines</source>
        <translation>Linien</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>You can paint on palette graph using mouse.</source>
        <translation>Mit der Maus lässt sich im Palettendiagramm malen.</translation>
    </message>
    <message>
        <source>c&apos; = c + Asin(wx+t)</source>
        <translation>c&apos; = c + Asin(wx+t)</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Aktiv</translation>
    </message>
    <message>
        <source>255 pixels</source>
        <translation>255 Pixel</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>A=</source>
        <translation>A=</translation>
    </message>
    <message>
        <source>@w=</source>
        <translation>@w=</translation>
    </message>
    <message>
        <source>2Pi</source>
        <translation>2Pi</translation>
    </message>
    <message>
        <source>@t=</source>
        <translation>@t=</translation>
    </message>
    <message>
        <source>@=Pi/1000</source>
        <translation>@=Pi/1000</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Bestätigen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>tesmo::TUndoHistory</name>
    <message>
        <source>Undo the last change</source>
        <translation>Die letzte Änderung rückgängig machen</translation>
    </message>
    <message>
        <source>Redo the change undone last</source>
        <translation>Die zuletzt rückgängig gemachte Änderung wiederholen</translation>
    </message>
    <message>
        <source>Cannot undo %1</source>
        <comment>the name of the step that was too large</comment>
        <translation>„%1“ kann nicht rückgängig gemacht werden</translation>
    </message>
    <message>
        <source>Undo %1</source>
        <comment>the name of the step</comment>
        <translation>Rückgängig: %1</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Redo %1</source>
        <comment>the name of the step</comment>
        <translation>Wiederholen: %1</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederholen</translation>
    </message>
</context>
</TS>
