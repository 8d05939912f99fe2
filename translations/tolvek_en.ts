<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>BoxTexts</name>
    <message>
        <source>Толвек</source>
        <translation>Tolvek</translation>
    </message>
</context>
<context>
    <name>QtBoxes</name>
    <message>
        <source>Перезаписать</source>
        <translation>Overwrite</translation>
    </message>
    <message>
        <source>Загрузить с диска</source>
        <translation>Load from disk</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>tolvek::MainWindow</name>
    <message>
        <source>Введите идентификатор вещи</source>
        <translation>Enter the thing identifier</translation>
    </message>
    <message>
        <source>Выберите файл вещей</source>
        <translation>Choose a things file</translation>
    </message>
</context>
<context>
    <name>tolvek::ProgressBox</name>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>tolvek::TAboutBox</name>
    <message>
        <source>О программе</source>
        <translation>About Tolvek</translation>
    </message>
</context>
</TS>
