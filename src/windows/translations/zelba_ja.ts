<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- The words of Qt's print and file dialogs that Qt's own Japanese catalogue (qtbase_ja)
     lacks, loaded after it. Contexts and sources are Qt 6's own. -->
<TS version="2.1" language="ja_JP">
<context>
    <name>QPrintSettingsOutput</name>
    <message><source>Pages</source><translation>ページ指定</translation></message>
    <message><source>Double Sided Printing</source><translation>両面印刷</translation></message>
    <message><source>Off</source><translation>なし</translation></message>
    <message><source>Long side binding</source><translation>長辺とじ</translation></message>
    <message><source>Short side binding</source><translation>短辺とじ</translation></message>
    <message><source>Duplex</source><translation>両面印刷</translation></message>
    <message><source>Specify pages or ranges separated by commas. Ranges are specified by two numbers separated by a hyphen. E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9.</source><translation>ページまたは範囲をカンマで区切って指定します。範囲は2つの数をハイフンでつなぎます。例: 3,5-7,9 で 3、5、6、7、9 ページを印刷します。</translation></message>
</context>
<context>
    <name>QPrintPropertiesWidget</name>
    <message><source>Advanced</source><translation>詳細設定</translation></message>
</context>
<context>
    <name>QPrintPropertiesDialog</name>
    <message><source>Advanced</source><translation>詳細設定</translation></message>
    <message><source>Page Setup Conflicts</source><translation>ページ設定の矛盾</translation></message>
    <message><source>Advanced Option Conflicts</source><translation>詳細設定の矛盾</translation></message>
    <message><source>There are conflicts in page setup options. Do you want to fix them?</source><translation>ページ設定の項目が矛盾しています。修正しますか？</translation></message>
    <message><source>There are conflicts in some advanced options. Do you want to fix them?</source><translation>詳細設定の項目が矛盾しています。修正しますか？</translation></message>
</context>
<context>
    <name>QPrintDialog</name>
    <message><source>Invalid Pages Definition</source><translation>ページ指定が正しくありません</translation></message>
    <message><source>%1 does not follow the correct syntax. Please use &apos;,&apos; to separate ranges and pages, &apos;-&apos; to define ranges and make sure ranges do not intersect with each other.</source><translation>%1 は正しい書き方ではありません。ページと範囲は「,」で区切り、範囲は「-」で指定し、範囲どうしが重ならないようにしてください。</translation></message>
    <message><source>Duplex Settings Conflicts</source><translation>両面印刷の設定の矛盾</translation></message>
    <message><source>There are conflicts in duplex settings. Do you want to fix them?</source><translation>両面印刷の設定が矛盾しています。修正しますか？</translation></message>
    <message><source>There are conflicts in some options. Please fix them.</source><translation>設定の項目が矛盾しています。修正してください。</translation></message>
    <message><source>Specify pages or ranges separated by commas. Ranges are specified by two numbers separated by a hyphen. E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9.</source><translation>ページまたは範囲をカンマで区切って指定します。範囲は2つの数をハイフンでつなぎます。例: 3,5-7,9 で 3、5、6、7、9 ページを印刷します。</translation></message>
    <message><source>Print To File ...</source><translation>ファイルに出力...</translation></message>
    <message><source>Custom</source><translation>カスタム</translation></message>
</context>
<context>
    <name>QUnixPrintWidget</name>
    <message><source>Print To File ...</source><translation>ファイルに出力...</translation></message>
</context>
<context>
    <name>QAbstractFileIconProvider</name>
    <message><source>Folder</source><comment>All other platforms</comment><translation>フォルダ</translation></message>
    <message><source>Folder</source><translation>フォルダ</translation></message>
    <message><source>Drive</source><translation>ドライブ</translation></message>
    <message><source>File</source><translation>ファイル</translation></message>
    <message><source>%1 File</source><translation>%1 ファイル</translation></message>
    <message><source>Computer</source><translation>コンピュータ</translation></message>
</context>
<context>
    <name>QFileSystemModel</name>
    <message><source>Folder</source><translation>フォルダ</translation></message>
</context>
</TS>
